#pragma once
// The level's place for its AI monster: Spawn makes the template of the given monster type at the
// spawner's position and rotation and constructs it with the level's data, patrol route, key counter
// and hider list. It returns at once; the monster arrives when its template has loaded. A spawn that
// fails is logged and the level goes on without an AI monster.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/core/MonsterType.h"
#include "game/game/PointList.h"
#include "game/monster/EnemyData.h"

class Counter;
class EnemyBehavior;

class EnemySpawner : public engine::Component {
public:
    std::shared_ptr<EnemyData> data;  // set by the scene
    PointList patrolPoints;           // set by the scene; empty by default

    void Spawn(std::shared_ptr<HiderList> players, std::shared_ptr<Counter> keyCounter,
               MonsterType playerMonsterType);

    // The monster of the last spawn once it has been constructed; empty before, or when it failed.
    engine::Ref<EnemyBehavior> Spawned() const { return spawned_; }

private:
    engine::Task<void> SpawnAsync(std::shared_ptr<HiderList> players, std::shared_ptr<Counter> keyCounter,
                                  MonsterType type);
    engine::Ref<EnemyBehavior> spawned_;
};
