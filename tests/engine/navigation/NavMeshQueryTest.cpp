#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

using namespace engine;
using namespace nav_test;

namespace {

// Does the segment a-b pass through the rectangle [x0, x1] x [z0, z1] (in xz)?
bool CrossesRect(glm::vec3 a, glm::vec3 b, float x0, float z0, float x1, float z1) {
    for (int i = 0; i <= 100; ++i) {
        const glm::vec3 p = a + (b - a) * (i / 100.0f);
        if (p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1) return true;
    }
    return false;
}

}  // namespace

TEST(NavMeshQuery, PathGoesAroundTheWall) {
    auto mesh = WallAndIsland();
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, -5}, {0, 0, 5}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_NEAR(path.Corners().front().z, -5, 0.05f);
    EXPECT_NEAR(path.Corners().back().z, 5, 0.05f);
    // Around either end of the wall, keeping the agent radius off it.
    EXPECT_GT(path.Length(), 2 * std::sqrt(6.5f * 6.5f + 5 * 5) - 0.2f);
    for (std::size_t i = 1; i < path.Corners().size(); ++i)
        EXPECT_FALSE(CrossesRect(path.Corners()[i - 1], path.Corners()[i], -6.4f, -0.6f, 6.4f, 0.6f))
            << "segment " << i << " cuts through the wall";
}

TEST(NavMeshQuery, PathStatuses) {
    auto mesh = WallAndIsland();
    struct Case {
        const char* name;
        glm::vec3 from, to;
        NavMeshPathStatus status;
    } cases[] = {
        {"same floor", {-8, 0, -8}, {8, 0, -8}, NavMeshPathStatus::Complete},
        {"island beyond a gap", {0, 0, -5}, {16, 0, 0}, NavMeshPathStatus::Partial},
        {"end far from any mesh", {0, 0, -5}, {60, 0, 60}, NavMeshPathStatus::Invalid},
        {"start far above the mesh", {0, 30, -5}, {8, 0, -8}, NavMeshPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        const bool found = mesh->CalculatePath(c.from, c.to, NavArea::AllAreas, path);
        EXPECT_EQ(path.Status(), c.status) << c.name;
        EXPECT_EQ(found, c.status != NavMeshPathStatus::Invalid) << c.name;
        EXPECT_EQ(path.Corners().empty(), c.status == NavMeshPathStatus::Invalid) << c.name;
    }
    // The partial path ends on the main floor at the point nearest the island.
    NavMeshPath partial;
    mesh->CalculatePath({0, 0, -5}, {16, 0, 0}, NavArea::AllAreas, partial);
    ASSERT_FALSE(partial.Corners().empty());
    EXPECT_NEAR(partial.Corners().back().x, 10 - 0.5f, 0.3f);
    EXPECT_LT(partial.Corners().back().x, 10.0f);
}

TEST(NavMeshQuery, SamplingMeasuresTheTrueDistance) {
    auto mesh = WallAndIsland();
    // Where the floor's walkable surface ends toward +x (its edge less the agent radius).
    const auto edge = mesh->SamplePosition({11.5f, 0, 5}, 2.5f, NavArea::AllAreas);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->position.x, 9.5f, 0.2f);
    const glm::vec3 diagonal(edge->position.x + 0.9f, 0.9f, 5);
    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        bool found;
        float distance;
    } cases[] = {
        {"on the floor", {2, 0, -5}, 0.1f, true, 0.0f},
        {"1.5 above, reach 2", {2, 1.5f, -5}, 2.0f, true, 1.5f},
        {"1.5 above, reach 1", {2, 1.5f, -5}, 1.0f, false, 0},
        // 0.9 beyond the edge and 0.9 up: inside Detour's 1 m search box, but 1.27 m away.
        {"diagonal, reach 1", diagonal, 1.0f, false, 0},
        {"diagonal, reach 1.3", diagonal, 1.3f, true, 1.27f},
    };
    for (const Case& c : cases) {
        const auto hit = mesh->SamplePosition(c.point, c.maxDistance, NavArea::AllAreas);
        ASSERT_EQ(hit.has_value(), c.found) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 0.06f) << c.name;
        EXPECT_NEAR(glm::distance(hit->position, c.point), hit->distance, 1e-4f) << c.name;
        EXPECT_LE(hit->distance, c.maxDistance) << c.name;
        EXPECT_EQ(hit->area, NavArea::Walkable) << c.name;
    }
}

TEST(NavMeshQuery, RaycastStopsAtTheMeshBoundary) {
    auto mesh = WallAndIsland();
    NavMeshHit hit;
    EXPECT_TRUE(mesh->Raycast({0, 0, -5}, {0, 0, 5}, NavArea::AllAreas, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -0.25f - 0.5f, 0.2f);  // the wall, less the agent radius
    EXPECT_NEAR(hit.distance, 5 - 0.75f, 0.2f);
    EXPECT_LT(hit.normal.z, -0.9f);

    EXPECT_FALSE(mesh->Raycast({-8, 0, -5}, {8, 0, -5}, NavArea::AllAreas, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 8, 1e-3f);

    // A start off the mesh is blocked where it is.
    EXPECT_TRUE(mesh->Raycast({40, 0, 0}, {0, 0, 0}, NavArea::AllAreas, hit));
    EXPECT_EQ(hit.position, glm::vec3(40, 0, 0));
}

TEST(NavMeshQuery, AreaCostFlipsTheRoute) {
    // A block in the middle leaves a short way north (z 2..6) and a long way south (z -6..-4); a
    // volume marks the north gap as area 3.
    NavMeshBuildSource s;
    AddFloor(s, -10, -6, 10, 6);
    AddWall(s, -4, -4, 4, 2);
    s.AddVolume({{0, 0, 4}, {8, 2, 4}, Identity(), 3});
    auto mesh = Bake(s);
    struct Case {
        float cost;
        bool north;
    } cases[] = {{1, true}, {10, false}, {1, true}};
    for (const Case& c : cases) {
        mesh->SetAreaCost(3, c.cost);
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, {8, 0, 0}, NavArea::AllAreas, path));
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
        float extremeZ = 0;
        for (const glm::vec3& p : path.Corners())
            if (std::abs(p.z) > std::abs(extremeZ)) extremeZ = p.z;
        EXPECT_EQ(extremeZ > 0, c.north) << "cost " << c.cost;
    }
    // Without area 3 in the mask the north way is closed whatever it costs.
    mesh->SetAreaCost(3, 1);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, {8, 0, 0}, NavArea::AllAreas & ~NavArea::MaskOf(3), path));
    for (const glm::vec3& p : path.Corners()) EXPECT_LT(p.z, 2.0f);
    EXPECT_EQ(mesh->SamplePosition({0, 0, 4}, 0.2f, NavArea::MaskOf(3))->area, 3);
}

TEST(NavMeshQuery, AgentSettingsShapeTheMesh) {
    // A 1.2 m door in a wall, a 35-degree ramp up to a 2 m deck, and a 0.3 m step.
    NavMeshBuildSource s;
    AddFloor(s, -10, -10, 10, 10);
    AddWall(s, -10, -0.25f, -0.6f, 0.25f);
    AddWall(s, 0.6f, -0.25f, 10, 0.25f);
    const float rise = 2.0f, run = rise / std::tan(glm::radians(35.0f));
    const glm::vec3 rampVerts[] = {{-9, 0, 2}, {-7, 0, 2}, {-7, rise, 2 + run}, {-9, rise, 2 + run}};
    const int rampTris[] = {0, 3, 2, 0, 2, 1};
    s.AddTriangles(rampVerts, rampTris, NavArea::Walkable);
    AddFloor(s, -9, 2 + run, -5, 9.5f, rise);
    s.AddBox({6, 0.15f, 6}, {3, 0.3f, 3}, Identity(), NavArea::Walkable);

    NavMeshSettings small;
    small.agentRadius = 0.4f;
    NavMeshSettings wide = small;
    wide.agentRadius = 0.8f;
    NavMeshSettings timid = small;
    timid.agentMaxSlope = 30;
    timid.agentMaxClimb = 0.2f;
    struct Case {
        const char* name;
        NavMeshSettings settings;
        glm::vec3 to;
        NavMeshPathStatus status;
    } cases[] = {
        {"small agent through the door", small, {0, 0, 8}, NavMeshPathStatus::Complete},
        {"wide agent at the door", wide, {0, 0, 8}, NavMeshPathStatus::Partial},
        {"small agent up the ramp", small, {-7, rise, 8}, NavMeshPathStatus::Complete},
        {"timid agent at the ramp", timid, {-7, rise, 8}, NavMeshPathStatus::Partial},
        {"small agent up the step", small, {6, 0.3f, 6}, NavMeshPathStatus::Complete},
        {"timid agent at the step", timid, {6, 0.3f, 6}, NavMeshPathStatus::Partial},
    };
    for (const Case& c : cases) {
        auto mesh = Bake(s, c.settings);
        NavMeshPath path;
        mesh->CalculatePath({0, 0, -8}, c.to, NavArea::AllAreas, path);
        EXPECT_EQ(path.Status(), c.status) << c.name;
    }
}
