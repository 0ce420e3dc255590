// The online match scene as built: its Map holds what the spawner draws from (hider spawn points,
// the monster's patrol points, enough key points for the goal and flask points for the count), and
// nothing in it moves on a peer's own clock.
#include <gtest/gtest.h>

#include "content/scenes/OnlineMatchScene.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/level/Map.h"
#include "game/mechanics/MovingPlatform.h"
#include "game/mechanics/RotationPlatform.h"
#include "game/monster/EnemySpawner.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "support/WorldFixture.h"

namespace {

class OnlineMatchSceneContent : public testing_support::WorldFixture {};

TEST_F(OnlineMatchSceneContent, ItsMapHoldsEveryPointTheSpawnerDrawsAndNothingMovesOnItsOwnClock) {
    OnlineMatchScene::Build(world->ActiveScene());
    const auto maps = world->FindObjectsOfType<Map>();
    ASSERT_EQ(maps.size(), 1u);
    const Map& map = *maps[0];
    EXPECT_FALSE(map.PlayerSpawn().empty());
    ASSERT_NE(map.EnemySpawner(), nullptr);
    EXPECT_FALSE(map.EnemySpawner()->patrolPoints.empty());
    EXPECT_GE(map.KeysCount(), 1);
    EXPECT_GE(map.KeyPoints().size(), static_cast<std::size_t>(map.KeysCount()));
    EXPECT_GE(map.FlaskPoints().size(), static_cast<std::size_t>(map.FlaskCount()));

    const auto spawners = world->FindObjectsOfType<OnLinePlayerSpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]->_map.Get(), &map);

    EXPECT_TRUE(world->FindObjectsOfType<MovingPlatform>().empty());
    EXPECT_TRUE(world->FindObjectsOfType<RotationPlatform>().empty());
}

}  // namespace
