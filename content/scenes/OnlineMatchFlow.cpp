/*
 * Adds the networked match objects to a match scene and registers that scene as a layout step
 * followed by this one. Place looks up the spawner among the entities already present, so it has
 * to run after the scene is built. It then points the rules at the spawner, the clock and the
 * statistics.
 */
#include "content/scenes/OnlineMatchFlow.h"

#include "content/scenes/OnlineMatchScene.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/OnLineGamePlayManager.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineStatsManager.h"

namespace OnlineMatchFlow {

void Place(engine::Scene& scene) {
    OnLinePlayerSpawner* spawner = nullptr;
    // Scans all entities without stopping early, so with several spawners the last one found is
    // used.
    for (const auto& e : scene.Entities())
        if (auto* s = e->GetComponent<OnLinePlayerSpawner>()) spawner = s;
    // A missing spawner is logged, not fatal: the objects below are still created and the rules
    // get a null spawner. This happens when OnlineMatchScene::Build stops early because its level
    // failed.
    if (!spawner) engine::Log::Error("OnlineMatch: no spawner in the match scene; the match cannot spawn");

    engine::Entity* clockEntity = scene.CreateEntity("MatchReadyHandler");
    clockEntity->AddComponent<engine::NetworkObject>();
    auto* clock = clockEntity->AddComponent<Network::MatchReadyHandler>();

    engine::Entity* statsEntity = scene.CreateEntity("OnlineStatsManager");
    statsEntity->AddComponent<engine::NetworkObject>();
    auto* stats = statsEntity->AddComponent<OnlineStatsManager>();

    engine::Entity* rulesEntity = scene.CreateEntity("OnLineGamePlayManager");
    rulesEntity->AddComponent<engine::NetworkObject>();
    auto* rules = rulesEntity->AddComponent<Network::OnLineGamePlayManager>();
    rules->spawner = spawner;
    rules->matchReadyHandler = clock;
    rules->statsManager = stats;
}

void Register(engine::World& world) {
    // The first registration of this name wins, so this must run before any other builder
    // registers it.
    if (world.HasScene(SceneNames::OnlineMatch)) return;
    world.RegisterScene(SceneNames::OnlineMatch, [](engine::Scene& scene) {
        OnlineMatchScene::Build(scene);
        Place(scene);
    });
}

}  // namespace OnlineMatchFlow
