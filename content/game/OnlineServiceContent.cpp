/*
 * Connects the game's networked templates with the session layer. Content registers its builders
 * into one process-wide table, and a runner made from the template here receives that table
 * through the installed connector's settings. The scene's service object holds the runner template
 * and so needs no knowledge of the connector.
 */
#include "content/game/OnlineServiceContent.h"

#include "content/scenes/PrefabDatabaseAsset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/OnlineConnector.h"
#include "game/online/NetworkEventsProvider.h"
#include "game/online/NetworkManager.h"

namespace OnlineServiceContent {

std::shared_ptr<engine::NetworkPrefabTable> NetworkPrefabs() {
    static const std::shared_ptr<engine::NetworkPrefabTable> table =
        std::make_shared<engine::NetworkPrefabTable>();
    return table;
}

engine::NetworkPrefabId RegisterNetworked(engine::AssetDatabase& assets, const std::string& key,
                                          std::shared_ptr<engine::ObjectTemplate> (*make)()) {
    // This comes before the early return below: the table lasts for the whole process, while each
    // asset database passed in needs its own entry even when the table already knows the key.
    assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(key), make);
    const std::shared_ptr<engine::NetworkPrefabTable> table = NetworkPrefabs();
    if (const engine::NetworkPrefabId id = table->IdOf(key); id.IsValid()) return id;
    return table->Register(
        key, [make](engine::World& world, const glm::vec3& position, const glm::quat& rotation) {
            // Only the builder's function pointer is captured, and it is called on every spawn. A
            // builder that keeps its template in a static, as the pick-ups do, hands back the same
            // one each time.
            return make()->Instantiate(world, position, rotation);
        });
}

std::shared_ptr<engine::ObjectTemplate> RunnerTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> runner = [] {
        auto t = std::make_shared<engine::ObjectTemplate>("NetworkRunner");
        t->WithRoot<engine::NetworkRunner>([](engine::NetworkRunner& r) {
             // The connector is looked up as a runner is set up, not when the shared template is
             // first made, so the template is not tied to one connector.
             if (std::shared_ptr<engine::OnlineConnector> connector = engine::OnlineConnector::Installed())
                 r.Construct(connector->Settings(NetworkPrefabs()));
             else
                 engine::Log::Error("NetworkRunner: no online connector installed");
         }).WithRoot<NetworkEventsProvider>();
        return t;
    }();
    return runner;
}

}  // namespace OnlineServiceContent

NetworkManager& AddSessionService(engine::Scene& scene) {
    engine::Entity* entity = scene.CreateEntity("NetworkManager");
    auto* service = entity->AddComponent<NetworkManager>();
    service->runnerPrefab = OnlineServiceContent::RunnerTemplate();
    return *service;
}
