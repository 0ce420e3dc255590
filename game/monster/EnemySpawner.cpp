/*
 * Loads and constructs the monster in a coroutine that Spawn starts and does not wait for.
 * Everything needed after the wait is held in the coroutine itself, as parameters or locals, since
 * the spawner may be gone by the time the template arrives. The monster is constructed even then;
 * only the record in spawned_ is skipped.
 */
#include "game/monster/EnemySpawner.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/core/EntryPoint.h"
#include "game/monster/EnemyBehavior.h"
#include "game/rules/Counter.h"

void EnemySpawner::Spawn(std::shared_ptr<HiderList> players, std::shared_ptr<Counter> keyCounter,
                         MonsterType playerMonsterType) {
    SpawnAsync(std::move(players), std::move(keyCounter), playerMonsterType).Forget();
}

engine::Task<void> EnemySpawner::SpawnAsync(std::shared_ptr<HiderList> players,
                                            std::shared_ptr<Counter> keyCounter, MonsterType type) {
    // A Ref rather than plain this, so that the end of the coroutine can tell whether the spawner
    // still exists.
    engine::Ref<EnemySpawner> self = this;
    // Spawned() is empty from here until the new monster has been constructed.
    spawned_.Reset();
    const std::string key(MonsterTypeName(type));
    EntryPoint* root = EntryPoint::Instance();
    PrefabManagement::ObjectSpawnerSystem* spawner = root ? root->ObjectSpawner() : nullptr;
    if (key.empty() || !spawner) {
        engine::Log::Error(engine::Str("EnemySpawner: cannot spawn monster type ", static_cast<int>(type),
                                       key.empty() ? ": no such type" : ": no object spawner",
                                       "; the level goes on without an AI monster."));
        co_return;
    }
    // Taken now: the scene's data is what this spawn was asked with, whatever happens meanwhile.
    std::shared_ptr<EnemyData> enemyData = data;
    PointList route = patrolPoints;
    const glm::vec3 position = Transform().Position();
    const glm::quat rotation = Transform().Rotation();

    engine::Ref<EnemyBehavior> monster = co_await spawner->Spawn<EnemyBehavior>(key, position, rotation);
    if (!monster) {
        engine::Log::Error(engine::Str("EnemySpawner: the monster '", key,
                                       "' could not be spawned; the level goes on without an AI monster."));
        co_return;
    }
    monster->Construct(std::move(enemyData), route, std::move(keyCounter), std::move(players));
    // Touching spawned_ is allowed only while the spawner lives, hence the check on self.
    if (self) spawned_ = monster;
}
