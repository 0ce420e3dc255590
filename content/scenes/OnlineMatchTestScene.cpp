/*
 * Builds a small hand-placed arena for trying out spawning and movement online. Block makes the
 * solid pieces, the trampoline is a trigger volume, and the spawner gets its points directly
 * instead of through a Map.
 */
#include "content/scenes/OnlineMatchTestScene.h"

#include <memory>

#include "content/game/OnlineAvatars.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/game/Layers.h"
#include "game/mechanics/JumpModifier.h"
#include "game/online/OnLinePlayerSpawner.h"

namespace OnlineMatchTestScene {
namespace {
using engine::Entity;

// The collider keeps its size on an unscaled entity, and the scale goes on a child that holds the
// mesh. Scaling the parent instead would risk applying the size twice to the collider.
void Block(engine::Scene& scene, const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
    Entity* e = scene.CreateEntity(name);
    e->Transform().SetPosition(centre);
    auto* box = e->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsStatic(true);
    Entity* look = scene.CreateEntity("Look", e);
    look->Transform().SetLocalScale(size);
    auto* r = look->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::PrimitiveMesh::Box;
    r->SetMaterial(std::make_shared<engine::Material>(engine::Material{name, color}));
}
}  // namespace

void Build(engine::Scene& scene) {
    Entity* sun = scene.CreateEntity("Sun");
    sun->Transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::DirectionalLight>();

    // The floor's centre is half its height below zero, which puts its top at y 0. The other
    // blocks are raised by half their height to stand on it: the crate is 1.5 high and centred at
    // 0.75.
    Block(scene, "Floor", {0, -0.5f, 0}, {40, 1, 40}, {0.45f, 0.62f, 0.35f, 1});
    Block(scene, "Crate", {-5, 0.75f, 3}, {1.5f, 1.5f, 1.5f}, {0.6f, 0.42f, 0.25f, 1});
    Block(scene, "Wall", {0, 1, 10}, {12, 2, 0.5f}, {0.7f, 0.7f, 0.72f, 1});
    Block(scene, "Step", {-8, 0.25f, -4}, {3, 0.5f, 3}, {0.55f, 0.55f, 0.6f, 1});

    Entity* pad = scene.CreateEntity("Trampoline");
    pad->SetLayer(Layers::IgnoreRaycast);  // never stops a sight or a facing ray
    // The volume is 1 high, so lifting its centre by 0.5 makes it reach from the floor to y 1,
    // over x 5 to 7 and z 5 to 7.
    pad->Transform().SetPosition(kTrampolineCentre + glm::vec3(0, 0.5f, 0));
    auto* volume = pad->AddComponent<engine::BoxCollider>();
    volume->SetSize({2, 1, 2});
    // A trigger lets a character enter the volume instead of standing on it.
    volume->SetIsTrigger(true);
    volume->SetIsStatic(true);
    pad->AddComponent<JumpModifier>()->jumpHeithtModifier = kTrampolineHeight;

    Entity* spawnerEntity = scene.CreateEntity("OnLinePlayerSpawner");
    spawnerEntity->AddComponent<engine::NetworkObject>();
    auto* spawner = spawnerEntity->AddComponent<OnLinePlayerSpawner>();
    spawner->isSpawned.SetInitial(1);  // no round to wait for yet
    spawner->peoplePlayerObject = OnlineAvatars::PeoplePlayerId();
    spawner->monsterPlayerObject = OnlineAvatars::MonsterPlayerId();
    spawner->monsterPoint = kMonsterPoint;
    // Five points at floor level, as many as the largest room in the lobby. The nearest are about
    // 12.4 from the monster's point.
    spawner->playerPoints = {{-3, 0, 0}, {3, 0, 0}, {-3, 0, 4}, {3, 0, 4}, {0, 0, 2}};
}

void Register(engine::World& world) {
    if (!world.HasScene(SceneNames::OnlineMatch)) world.RegisterScene(SceneNames::OnlineMatch, Build);
}

}  // namespace OnlineMatchTestScene
