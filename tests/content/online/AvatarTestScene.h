#pragma once
// The avatar tests' match scene: a lit floor with a few obstacles and a trampoline, the hiders'
// spawn points near its middle and the monster's one patrol point well away from them, and the
// match spawner with nothing else of a match (the test starts the spawning and opens the gate).
#include <glm/vec3.hpp>
#include <memory>

#include "content/game/OnlineAvatars.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/game/Layers.h"
#include "game/level/Map.h"
#include "game/mechanics/JumpModifier.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/OnLinePlayerSpawner.h"

namespace avatar_test {

inline constexpr glm::vec3 kMonsterPoint{0.0f, 0.0f, -12.0f};
inline constexpr glm::vec3 kTrampolineCentre{6.0f, 0.0f, 6.0f};
inline constexpr float kTrampolineHeight = 4.0f;

using engine::Entity;

inline void Block(engine::Scene& scene, const char* name, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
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
inline void Build(engine::Scene& scene) {
    Entity* sun = scene.CreateEntity("Sun");
    sun->Transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::DirectionalLight>();

    Block(scene, "Floor", {0, -0.5f, 0}, {40, 1, 40}, {0.45f, 0.62f, 0.35f, 1});
    Block(scene, "Crate", {-5, 0.75f, 3}, {1.5f, 1.5f, 1.5f}, {0.6f, 0.42f, 0.25f, 1});
    Block(scene, "Wall", {0, 1, 10}, {12, 2, 0.5f}, {0.7f, 0.7f, 0.72f, 1});
    Block(scene, "Step", {-8, 0.25f, -4}, {3, 0.5f, 3}, {0.55f, 0.55f, 0.6f, 1});

    Entity* pad = scene.CreateEntity("Trampoline");
    pad->SetLayer(Layers::IgnoreRaycast);  // never stops a sight or a facing ray
    pad->Transform().SetPosition(kTrampolineCentre + glm::vec3(0, 0.5f, 0));
    auto* volume = pad->AddComponent<engine::BoxCollider>();
    volume->SetSize({2, 1, 2});
    volume->SetIsTrigger(true);
    volume->SetIsStatic(true);
    pad->AddComponent<JumpModifier>()->jumpHeithtModifier = kTrampolineHeight;

    // The level's points: the hiders' spawn points and the monster's one patrol point.
    auto point = [&scene](const char* name, glm::vec3 at) {
        Entity* e = scene.CreateEntity(name);
        e->Transform().SetPosition(at);
        return engine::Ref<Entity>(e);
    };
    auto* map = scene.CreateEntity("Map")->AddComponent<Map>();
    for (glm::vec3 at : {glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0), glm::vec3(-3, 0, 4), glm::vec3(3, 0, 4)})
        map->_playerSpawn.push_back(point("Spawn", at));
    auto* patrol = scene.CreateEntity("EnemySpawner")->AddComponent<EnemySpawner>();
    patrol->patrolPoints.push_back(point("Patrol", kMonsterPoint));
    map->_enemySpawner = patrol;

    Entity* spawnerEntity = scene.CreateEntity("OnLinePlayerSpawner");
    spawnerEntity->AddComponent<engine::NetworkObject>();
    auto* spawner = spawnerEntity->AddComponent<OnLinePlayerSpawner>();
    spawner->peoplePlayerObject = OnlineAvatars::PeoplePlayerId();
    spawner->monsterPlayerObject = OnlineAvatars::MonsterPlayerId();
    spawner->_map = map;
}

}  // namespace avatar_test
