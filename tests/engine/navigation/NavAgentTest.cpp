/*
 * Walks agents over navigation meshes frame by frame and checks their paths, motion, avoidance and
 * colliders. A test puts a mesh into the world with Surface, places an agent and calls
 * SetDestination, which plans the path at once. Arrival shows as HasPath turning false, except
 * where a stopping distance keeps the path alive. Changes from outside, such as a moved transform
 * or a surface that comes or goes, are noticed in the next Step, so the tests step before they
 * look.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace nav_test;

namespace {

// Sits on the trigger's entity and counts entries, so a second entry by the same agent would show.
class Counter : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

}  // namespace

// Adds nothing to the shared fixture; it gives the suite its own name.
class NavAgentTest : public NavWorld {};

TEST_F(NavAgentTest, WalksAroundTheWallAndArrives) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({0, 0, -5});
    // The offset raises the transform above the mesh, so y is 1 here and again at the destination.
    agent->SetBaseOffset(1.0f);
    Step();
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->Transform().Position().y, 1.0f, 0.06f);

    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent->HasPath());  // at once, without a frame
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    const float planned = agent->RemainingDistance();
    // The straight line is only 10 long. By way of the corners near (6.5, -0.75) and (6.5, 0.75)
    // it is about 7.8 + 1.5 + 7.8 = 17, so 16 tells a real detour from a path through the wall.
    EXPECT_GT(planned, 16.0f);

    float fastest = 0;
    bool crossedWall = false;
    const bool arrived = StepUntil([&] {
        const glm::vec3 p = agent->Transform().Position();
        // Looked at in every frame, because the end position alone would not show a walk through
        // the wall.
        crossedWall |= std::abs(p.x) < 6.2f && std::abs(p.z) < 0.5f;
        fastest = std::max(fastest, glm::length(agent->Velocity()));
        return !agent->HasPath();
    });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(0, 1, 5)), 0.0f, 0.05f);
    // Fails on both sides: the agent has to reach its speed and must not exceed it.
    EXPECT_NEAR(fastest, agent->Speed(), 0.1f);
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // It went last toward +z from around a wall end, and faces roughly that way.
    EXPECT_LT(glm::dot(agent->Transform().Forward(), glm::vec3(0, 0, 1)), 1.0f);
    // The height is taken out and both directions are normalized, so the product is the cosine of
    // the angle between them; 0.9 allows about 26 degrees.
    EXPECT_GT(
        glm::dot(glm::normalize(glm::vec3(agent->Transform().Forward().x, 0, agent->Transform().Forward().z)),
                 glm::normalize(glm::vec3(0, 0, 5) - glm::vec3(6.5f, 0, 0.75f))),
        0.9f);
}

TEST_F(NavAgentTest, TurnsAtItsAngularSpeed) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({-8, 0, -5});
    agent->SetAngularSpeed(90);
    agent->SetAcceleration(100);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));  // along +x: a yaw of 90 degrees
    // Thirty frames make half a second, so 90 degrees per second gives a yaw of 45, and thirty
    // more complete the 90.
    Steps(30);
    EXPECT_NEAR(agent->Transform().EulerAngles().y, 45, 1.0f);
    Steps(30);
    EXPECT_NEAR(agent->Transform().EulerAngles().y, 90, 1.0f);
}

TEST_F(NavAgentTest, PartialPathCountsAndEndsAtTheReachablePoint) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({5, 0, -5});
    // The target cannot be reached, yet the call succeeds: a partial path is a path, and its
    // status tells the difference.
    ASSERT_TRUE(agent->SetDestination({16, 0, 0}));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Partial);
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_NEAR(agent->Transform().Position().x, 9.5f, 0.3f);
    EXPECT_NEAR(agent->Transform().Position().z, 0.0f, 0.3f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistanceAndKeepsThePath) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({-8, 0, -5});
    agent->SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    // Runs a fixed number of frames, since HasPath does not turn false here. The agent stops 2
    // short of x = 8, at about 6, with its path kept.
    Steps(600);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->Transform().Position().x, 6.0f, 0.3f);
    EXPECT_NEAR(glm::length(agent->Velocity()), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, StandsStillWhileTimeIsStoppedOrTheAgentIsStopped) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({-8, 0, -5});
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    // With the time scale at zero the frames still run but no time passes, so the agent must not
    // creep.
    world->SetTimeScale(0);
    Steps(30);
    EXPECT_NEAR(agent->Transform().Position().x, -8, 1e-4f);
    world->SetTimeScale(1);
    agent->SetIsStopped(true);
    Steps(30);
    EXPECT_NEAR(agent->Transform().Position().x, -8, 1e-4f);
    EXPECT_TRUE(agent->HasPath());
    // Walking goes on along the kept path, without a new SetDestination.
    agent->SetIsStopped(false);
    Steps(30);
    EXPECT_GT(agent->Transform().Position().x, -7.5f);
}

TEST_F(NavAgentTest, OffTheMeshCallsFailSafelyAndLogOnce) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({0, 20, 40});
    Step();
    EXPECT_FALSE(agent->IsOnNavMesh());
    LogCapture log;
    NavMeshPath path;
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent->SetDestination({0, 0, 6}));
    // A failed calculation leaves the path object marked Invalid, so a caller that ignores the
    // result can still tell.
    EXPECT_FALSE(agent->CalculatePath({0, 0, 5}, path));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
    // Three calls failed, but the agent warns only once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(agent->Warp({0, 20, 40}));
    Steps(5);
    // Compared exactly: neither the failed Warp nor the frames after it may move an agent that is
    // off the mesh.
    EXPECT_EQ(agent->Transform().Position(), glm::vec3(0, 20, 40));

    // The point lies 0.4 above the floor. Warp takes the nearby point on the mesh, puts the agent
    // there and makes it usable again.
    ASSERT_TRUE(agent->Warp({3, 0.4f, -3}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(3, 0, -3)), 0.0f, 0.06f);
    EXPECT_TRUE(agent->SetDestination({3, 0, -8}));
}

TEST_F(NavAgentTest, FindsTheMeshThatArrivesAfterIt) {
    NavAgent* agent = Agent({-8, 0, -5});
    Step();
    EXPECT_FALSE(agent->IsOnNavMesh());
    // The agent looked for a mesh and found none, so it has to try again once one appears.
    NavMeshSurface* surface = Surface({WallAndIsland()});
    Step();
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({8, 0, -5}));
    // The surface going away takes the agent off the mesh.
    surface->GetEntity().SetActive(false);
    // Losing the surface also drops the path, which led over a mesh that is no longer there.
    Step();
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavAgentTest, FollowsAnOutsideMoveOfItsTransform) {
    Surface({WallAndIsland()});
    NavAgent* agent = Agent({-8, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-8, 0, 5}));  // around the wall's -x end
    Steps(10);
    // Teleported by a script to the far side of the wall: the path is planned again from there.
    agent->Transform().SetPosition({-3, 0, 3});
    Step();
    // From the new place the way is straight: (-3, 3) to (-8, 5) is about 5.4. The limit of 6
    // would not hold for the old route around the wall.
    EXPECT_LT(agent->RemainingDistance(), 6.0f);
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(-8, 0, 5)), 0.0f, 0.05f);
}

TEST_F(NavAgentTest, IsAMovingBodyForTriggers) {
    Surface({WallAndIsland()});
    Entity* zone = world->CreateEntity("Zone");
    // The box spans x -1 to 1 and z -6 to -4, right across the agent's line along z = -5.
    zone->Transform().SetPosition({0, 1, -5});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    auto* counter = zone->AddComponent<Counter>();

    NavAgent* agent = Agent({-8, 0, -5});
    agent->SetRadius(0.3f);
    Step();
    // The test adds no collider itself; by the first frame the agent has brought a capsule with
    // its own radius, which is what the trigger detects.
    auto* capsule = agent->GetEntity().GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    Steps(3);
    EXPECT_EQ(counter->enters, 1);

    // An entity that brings its own collider, even after the agent, gets no second one.
    NavAgent* other = Agent({-8, 0, 5});
    // Added before the first Step, so the agent finds it in time and leaves out its capsule.
    other->GetEntity().AddComponent<SphereCollider>();
    Step();
    EXPECT_EQ(other->GetEntity().GetComponent<CapsuleCollider>(), nullptr);
}

TEST_F(NavAgentTest, LessImportantAgentStepsAsideInACorridor) {
    // A 4 m wide corridor, open at its long edges: the walkable band is x -1.5..1.5.
    NavMeshBuildSource s;
    AddFloor(s, -2, -10, 2, 10);
    // Baked once and used again in the fresh world of the second case.
    auto mesh = Bake(s);
    struct Case {
        const char* name;
        int priorityA, priorityB;
    } cases[] = {{"A more important", 10, 60}, {"equals", 50, 50}};
    for (const Case& c : cases) {
        Surface({mesh});
        // The two start on the same line and head for each other's place, so without avoidance
        // they would meet in the middle.
        NavAgent* a = Agent({0, 0, -8}, "A");
        NavAgent* b = Agent({0, 0, 8}, "B");
        a->SetAvoidancePriority(c.priorityA);
        b->SetAvoidancePriority(c.priorityB);
        ASSERT_TRUE(a->SetDestination({0, 0, 8}));
        ASSERT_TRUE(b->SetDestination({0, 0, -8}));
        float closest = 100, swayA = 0, swayB = 0;
        const bool done = StepUntil([&] {
            const glm::vec3 pa = a->Transform().Position(), pb = b->Transform().Position();
            // Kept as the smallest distance over the whole walk. It may fall short of the two
            // radii together by 0.05 at most.
            closest = std::min(closest, glm::distance(pa, pb));
            swayA = std::max(swayA, std::abs(pa.x));
            swayB = std::max(swayB, std::abs(pb.x));
            return !a->HasPath() && !b->HasPath();
        });
        ASSERT_TRUE(done) << c.name;
        EXPECT_GE(closest, a->Radius() + b->Radius() - 0.05f) << c.name;
        EXPECT_NEAR(a->Transform().Position().z, 8, 0.05f) << c.name;
        EXPECT_NEAR(b->Transform().Position().z, -8, 0.05f) << c.name;
        // The lower number is the more important one: 10 against 60 keeps A within 0.1 of its line
        // while B goes aside by more than 0.5. With equal numbers both have to give way.
        if (c.priorityA < c.priorityB) {
            EXPECT_LT(swayA, 0.1f) << c.name;
            EXPECT_GT(swayB, 0.5f) << c.name;
        } else {
            EXPECT_GT(swayA, 0.2f) << c.name;
            EXPECT_GT(swayB, 0.2f) << c.name;
        }
        // A new world removes the surface and both agents before the next case; a and b must not
        // be used after this.
        world = std::make_unique<World>(clock);
    }
}
