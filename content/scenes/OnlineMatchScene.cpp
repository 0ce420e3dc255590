/*
 * Builds the playable online match from an offline map. The data runs one way: the layout gives
 * the level, the level and its patrol give the Map, the Map goes to the spawner, and the spawner,
 * clock and statistics go to the rules. Each step needs the result of the one before it, so the
 * order is fixed.
 */
#include "content/scenes/OnlineMatchScene.h"

#include "content/game/OnlineAvatars.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/render/DirectionalLight.h"
#include "game/level/Map.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/OnLineGamePlayManager.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineStatsManager.h"

namespace OnlineMatchScene {

void Build(engine::Scene& scene) {
    engine::Entity* sun = scene.CreateEntity("Sun");
    sun->Transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::DirectionalLight>();

    const MapLayoutResult layout = LevelScenes::LoadMap(kMap);
    // A null level ends the build here, leaving a scene with just the sun: no map, no spawner and
    // no rules.
    LevelInstance* level = LevelScenes::BuildLevel(scene, layout);
    if (!level) {
        engine::Log::Error("OnlineMatch: the level could not be built; the match has no map");
        return;
    }
    // Platforms are reported but kept, since the match can still run with them. Their positions
    // may differ between peers.
    if (!level->Layout().platforms.empty())
        engine::Log::Warning("OnlineMatch: the map's platforms move on each peer's own clock");
    // Made before the Map because PlaceMap takes it as an argument.
    EnemySpawner* patrol = LevelScenes::PlaceEnemySpawner(*level, LevelScenes::LevelEnemyData(kMap));
    Map* map = LevelScenes::PlaceMap(*level, layout.match, patrol);

    engine::Entity* spawnerEntity = scene.CreateEntity("OnLinePlayerSpawner");
    spawnerEntity->AddComponent<engine::NetworkObject>();
    auto* spawner = spawnerEntity->AddComponent<OnLinePlayerSpawner>();
    // The spawner gets the ids of the two avatars, not the templates themselves.
    spawner->peoplePlayerObject = OnlineAvatars::PeoplePlayerId();
    spawner->monsterPlayerObject = OnlineAvatars::MonsterPlayerId();
    spawner->_map = map;

    // The match clock, the statistics and the rules, each a networked scene object of its own.
    auto networked = [&scene](const char* name) {
        // Every call makes a separate entity with its own NetworkObject, so the clock, statistics
        // and rules do not share one network identity.
        engine::Entity* e = scene.CreateEntity(name);
        e->AddComponent<engine::NetworkObject>();
        return e;
    };
    auto* clock = networked("MatchReadyHandler")->AddComponent<Network::MatchReadyHandler>();
    auto* stats = networked("OnlineStatsManager")->AddComponent<OnlineStatsManager>();
    auto* rules = networked("OnLineGamePlayManager")->AddComponent<Network::OnLineGamePlayManager>();
    rules->spawner = spawner;
    rules->matchReadyHandler = clock;
    rules->statsManager = stats;
}

void Register(engine::World& world) {
    // The test scene registers under the same name, so whichever of them is registered first is
    // the one that loads.
    if (!world.HasScene(SceneNames::OnlineMatch)) world.RegisterScene(SceneNames::OnlineMatch, Build);
}

}  // namespace OnlineMatchScene
