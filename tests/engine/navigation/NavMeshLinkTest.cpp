/*
 * Lays a link across a 2 m gap between baked floors and checks which way path queries and walking
 * agents take. Link() builds the link entity and Surface() registers the mesh that the static
 * NavMesh queries then search, so a surface has to exist before a path is asked for, while the
 * link may come before or after it. FurthestNorth() reduces a path to its largest z, which tells a
 * crossing at the link from the walk over the bridge. Agent tests step the world and read the
 * agent's state between frames.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshLink.h"

using namespace engine;
using namespace nav_test;

namespace {

// Two decks with a 2 m gap between them (x -1..1) and, far to the north, a bridge over the gap
// (z 9..12). A link across the gap at z = 0 saves the long walk round.
std::shared_ptr<NavMeshData> DecksAndBridge() {
    NavMeshBuildSource s;
    AddFloor(s, -10, -3, -1, 12);
    AddFloor(s, 1, -3, 10, 12);
    AddFloor(s, -1, 9, 1, 12);
    return Bake(s);
}

// Two decks with nothing between them but a link.
std::shared_ptr<NavMeshData> DecksOnly() {
    NavMeshBuildSource s;
    AddFloor(s, -10, -3, -1, 3);
    AddFloor(s, 1, -3, 10, 3);
    return Bake(s);
}

// An empty path gives -100, which would pass for a crossing at the link, so the loop over the
// cases asserts that a path was found before it compares.
float FurthestNorth(const NavMeshPath& path) {
    float z = -100;
    for (const glm::vec3& p : path.Corners()) z = std::max(z, p.z);
    return z;
}

}  // namespace

class NavMeshLinkTest : public NavWorld {
protected:
    // `start` and `end` are local to the entity at `at`, so moving the entity moves the crossing.
    // The points are set after the component is added, and callers check IsConnected() with no
    // frame stepped in between.
    NavMeshLink* Link(const glm::vec3& at, const glm::vec3& start, const glm::vec3& end) {
        Entity* e = world->CreateEntity("GapLink");
        e->Transform().SetPosition(at);
        auto* link = e->AddComponent<NavMeshLink>();
        link->SetStartPoint(start);
        link->SetEndPoint(end);
        return link;
    }
};

TEST_F(NavMeshLinkTest, CostEnableAndPlacementDecideTheRoute) {
    auto mesh = DecksAndBridge();
    Surface({mesh});
    NavMeshLink* link = Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    link->SetArea(NavArea::Jump);
    EXPECT_TRUE(link->IsConnected());

    // The rows run in order and build on each other: area cost 20 still stands when the override
    // of 1 wins the route back, and that override stays in force to the end. Straight across is 10
    // m; by the bridge each half covers at least 4 m east and 9 m north, about 9.8 m, which with
    // the gap makes some 21.7 m.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool viaLink;
    } cases[] = {
        {"link at its area's cost", [] {}, true},
        {"expensive link", [&] { link->SetCostModifier(20); }, false},
        {"no cost override again", [&] { link->SetCostModifier(-1); }, true},
        {"expensive area", [&] { NavMesh::SetAreaCost(NavArea::Jump, 20); }, false},
        {"override below the area's cost", [&] { link->SetCostModifier(1); }, true},
        {"disabled", [&] { link->SetEnabled(false); }, false},
        {"enabled", [&] { link->SetEnabled(true); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path)) << c.name;
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete) << c.name;
        EXPECT_EQ(FurthestNorth(path) < 3, c.viaLink) << c.name;
    }
    NavMeshPath masked;
    // The link is enabled and cheap at this point, so only the missing Jump bit can send the path
    // over the bridge.
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas & ~NavArea::MaskOf(NavArea::Jump),
                           masked);
    EXPECT_GT(FurthestNorth(masked), 8);

    // Moved and updated: the link now crosses at z = 5 (the Detour mesh is rebuilt).
    const auto version = mesh->Version();
    link->Transform().SetPosition({0, 0, 5});
    link->UpdateLink();
    NavMeshPath moved;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 5}, {5, 0, 5}, NavArea::AllAreas, moved));
    EXPECT_NE(mesh->Version(), version);
    EXPECT_LT(FurthestNorth(moved), 5.5f);

    // Destroyed: gone from the mesh.
    Destroy(&link->GetEntity());
    Step();
    EXPECT_EQ(mesh->LinkCount(), 0);
    NavMeshPath gone;
    NavMesh::CalculatePath({-5, 0, 5}, {5, 0, 5}, NavArea::AllAreas, gone);
    EXPECT_GT(FurthestNorth(gone), 8);
}

TEST_F(NavMeshLinkTest, OneWayLinkAndLinkThatMissesTheMesh) {
    auto mesh = DecksOnly();
    Surface({mesh});
    NavMeshLink* link = Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    link->SetBidirectional(false);
    NavMeshPath path;
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path);
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    NavMesh::CalculatePath({5, 0, 0}, {-5, 0, 0}, NavArea::AllAreas, path);
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Partial);

    // The capture has to exist before the link is made, as the warning is logged while Link()
    // runs.
    LogCapture log;
    NavMeshLink* stray = Link({0, 0, 0}, {-1, 0, 1}, {1, 5, 1});  // its end hangs in the air
    EXPECT_FALSE(stray->IsConnected());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not reach the nav mesh"));
}

TEST_F(NavMeshLinkTest, LinkMadeBeforeTheMeshJoinsIt) {
    NavMeshLink* link = Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(link->IsConnected());
    auto mesh = DecksOnly();
    NavMeshSurface* surface = Surface({mesh});
    EXPECT_TRUE(link->IsConnected());
    EXPECT_EQ(mesh->LinkCount(), 1);
    // Disabling the surface takes the link off the mesh data, which lives on through the test's
    // own pointer.
    surface->SetEnabled(false);
    EXPECT_EQ(mesh->LinkCount(), 0);
}

TEST_F(NavMeshLinkTest, AgentCrossesALinkByItself) {
    Surface({DecksOnly()});
    Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    NavAgent* agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::Complete);
    bool sawLink = false, overGap = false;
    // The predicate runs once a frame, so both flags gather what happens on the way. The decks end
    // at x -1 and 1, so a position within 0.9 shows the agent was carried over the gap and not
    // just set down on the far side.
    ASSERT_TRUE(StepUntil([&] {
        sawLink |= agent->IsOnOffMeshLink();
        overGap |= std::abs(agent->Transform().Position().x) < 0.9f;
        return !agent->HasPath();
    }));
    EXPECT_TRUE(sawLink);
    EXPECT_TRUE(overGap);
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(8, 0, 0)), 0.0f, 0.05f);
}

TEST_F(NavMeshLinkTest, ScriptCrossesTheLinkForTheAgent) {
    Surface({DecksOnly()});
    NavMeshLink* link = Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    NavAgent* agent = Agent({-8, 0, 0});
    agent->SetBaseOffset(1);
    agent->SetAutoTraverseOffMeshLink(false);
    EXPECT_FALSE(agent->CompleteOffMeshLink());
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return agent->IsOnOffMeshLink(); }));

    // Kept as a copy: CompleteOffMeshLink() ends the link state, yet endPos is needed after that.
    const OffMeshLinkData data = agent->CurrentLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_EQ(data.linkId, link->IdOn(*NavMesh::MeshFor(0)));
    // The link was placed at the deck edges, x -1 and 1, but the walkable surface stops an agent
    // radius short of them, so the reported ends lie further in.
    EXPECT_LT(data.startPos.x, -1.0f);
    EXPECT_GT(data.endPos.x, 1.0f);
    EXPECT_NEAR(data.startPos.z, 0, 0.1f);
    // The agent waits on the link and leaves its transform to the script.
    Steps(20);
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_NEAR(agent->Transform().Position().x, data.startPos.x, 1e-3f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    agent->Transform().SetPosition({0, 2, 0});
    Steps(20);
    EXPECT_EQ(agent->Transform().Position(), glm::vec3(0, 2, 0));
    EXPECT_TRUE(agent->HasPath());

    ASSERT_TRUE(agent->CompleteOffMeshLink());
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    EXPECT_FALSE(agent->CurrentLinkData().valid);
    // The base offset of 1 holds the transform above the mesh, so the agent lands 1 m over the
    // link's end and later arrives at y 1.
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), data.endPos + glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(8, 1, 0)), 0.0f, 0.05f);
}

TEST_F(NavMeshLinkTest, AgentStandingOnTheLinkStartIsOnTheLinkAtOnce) {
    Surface({DecksOnly()});
    Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});
    NavAgent* agent = Agent({-1, 0, 0});  // found on the mesh where the link starts
    agent->SetAutoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Step();
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_TRUE(agent->HasPath());
}

TEST_F(NavMeshLinkTest, WalkingAgentGoesOnWhenTheMeshIsRebuilt) {
    Surface({DecksAndBridge()});
    NavAgent* agent = Agent({-5, 0, 10});
    // With no link yet, this path can only use the bridge. Which way the agent goes after the
    // rebuild is left open; the test asks just that it arrives.
    ASSERT_TRUE(agent->SetDestination({5, 0, -2}));
    Steps(30);
    Link({0, 0, 0}, {-1, 0, 0}, {1, 0, 0});  // appears under way: the agent's polygons go stale
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }));
    EXPECT_NEAR(glm::distance(agent->Transform().Position(), glm::vec3(5, 0, -2)), 0.0f, 0.05f);
}
