// Platforms on their own: the waypoint cycle with its waits, one waypoint, standing still when
// inactive or without waypoints, turning, and the link whose cost flips the route.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavTestScene.h"
#include "game/mechanics/CostChanger.h"
#include "game/mechanics/MovingPlatform.h"
#include "game/mechanics/RotationPlatform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Entity;

class Platforms : public testing_support::WorldFixture {
protected:
    static constexpr double kDt = 0.05;
    MovingPlatform* Platform(std::vector<glm::vec3> points, float speed, float delay) {
        auto* p = world->CreateEntity("Platform")->AddComponent<MovingPlatform>();
        for (glm::vec3 at : points) {
            Entity* w = world->CreateEntity("Waypoint");
            w->Transform().SetPosition(at);
            p->_waypoints.emplace_back(w);
        }
        p->_speed = speed;
        p->_delay = delay;
        return p;
    }
    // The platform's waypoint index and x position, sampled every half second for `seconds`.
    std::vector<int> Indices(MovingPlatform* p, double seconds) {
        std::vector<int> out;
        for (double t = 0; t < seconds; t += 0.5) {
            Steps(10, kDt);
            out.push_back(p->CurrentWaypointIndex());
        }
        return out;
    }
};

TEST_F(Platforms, TravelsTheWaypointsInOrderAndWaitsAtEach) {
    // Starts at waypoint 0, so it first waits there; 4 m at 4 m/s takes one second.
    MovingPlatform* p = Platform({{0, 0, 0}, {4, 0, 0}}, 4.0f, 1.0f);
    Step(kDt);
    EXPECT_FALSE(p->IsMoving());
    Steps(20, kDt);  // the wait of one second is over: off to waypoint 1
    EXPECT_EQ(p->CurrentWaypointIndex(), 1);
    Steps(10, kDt);
    EXPECT_GT(p->Transform().Position().x, 1.0f);
    EXPECT_LT(p->Transform().Position().x, 4.0f);
    Steps(12, kDt);
    EXPECT_FLOAT_EQ(p->Transform().Position().x, 4.0f);  // never overshoots
    EXPECT_FALSE(p->IsMoving());
    Steps(20, kDt);
    EXPECT_EQ(p->CurrentWaypointIndex(), 0);  // and back again
    Steps(30, kDt);
    EXPECT_FLOAT_EQ(p->Transform().Position().x, 0.0f);
}

TEST_F(Platforms, OneWaypointIsReachedOnceThenWaitedAtAgainAndAgain) {
    MovingPlatform* p = Platform({{2, 0, 0}}, 2.0f, 0.5f);
    Steps(40, kDt);
    EXPECT_FLOAT_EQ(p->Transform().Position().x, 2.0f);
    EXPECT_EQ(Indices(p, 3.0), std::vector<int>(6, 0));
    EXPECT_FLOAT_EQ(p->Transform().Position().x, 2.0f);
}

TEST_F(Platforms, AnInactivePlatformStandsStillAndOneWithoutWaypointsWarnsOnce) {
    MovingPlatform* still = Platform({{5, 0, 0}}, 2.0f, 0.5f);
    still->_active = false;
    engine::LogCapture log;
    MovingPlatform* empty = Platform({}, 2.0f, 0.5f);
    Steps(20, kDt);
    EXPECT_EQ(still->Transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(empty->Transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(Platforms, RotationPlatformTurnsAboutItsUpAxisInGameTime) {
    auto* turn = world->CreateEntity("Turntable")->AddComponent<RotationPlatform>();
    turn->_rotationSpeed = 45.0f;
    Steps(20, kDt);
    EXPECT_NEAR(turn->Transform().EulerAngles().y, 45.0f, 0.5f);
    world->SetTimeScale(0.0f);
    Steps(20, kDt);
    EXPECT_NEAR(turn->Transform().EulerAngles().y, 45.0f, 0.5f);
}

// Two decks 4 m apart joined by a link at z = 0 and by a bridge from 1.5 m to the north: at cost 3 a
// metre the link is dearer than the walk round; at its area's cost it is the short way.
TEST_F(Platforms, CostChangerFlipsTheRouteEveryTwoAndAHalfSeconds) {
    engine::NavMeshBuildSource s;
    nav_test::AddFloor(s, -10, -3, -2, 8);
    nav_test::AddFloor(s, 2, -3, 10, 8);
    nav_test::AddFloor(s, -2, 1.5f, 2, 8);
    world->CreateEntity("NavSurface")->AddComponent<engine::NavMeshSurface>()->Construct({nav_test::Bake(s)});
    Entity* e = world->CreateEntity("GapLink");
    auto* link = e->AddComponent<engine::NavMeshLink>();
    link->SetStartPoint({-2, 0, 0});
    link->SetEndPoint({2, 0, 0});
    auto* changer = e->AddComponent<CostChanger>();
    changer->link = link;
    auto viaLink = [] {
        engine::NavMeshPath path;
        EXPECT_TRUE(engine::NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, engine::NavArea::AllAreas, path));
        for (const glm::vec3& corner : path.Corners())
            if (corner.z > 1.5f) return false;
        return true;
    };
    EXPECT_TRUE(viaLink());  // before the changer's first frame
    Step(kDt);
    EXPECT_FLOAT_EQ(link->CostModifier(), 3.0f);
    EXPECT_FALSE(viaLink());
    Steps(50, kDt);  // 2.5 s
    EXPECT_FLOAT_EQ(link->CostModifier(), -1.0f);
    EXPECT_TRUE(viaLink());
    Steps(50, kDt);
    EXPECT_FALSE(viaLink());
    world->SetTimeScale(0.0f);  // game time: it stands still while paused
    Steps(100, kDt);
    EXPECT_FALSE(viaLink());
}

TEST_F(Platforms, CostChangerWithoutALinkWarnsAndDoesNothing) {
    engine::LogCapture log;
    world->CreateEntity("Changer")->AddComponent<CostChanger>();
    Steps(3, kDt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no link"));
}

}  // namespace
