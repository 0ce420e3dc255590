/*
 * Sends raycasts, linecasts and sphere queries at shapes with known positions and compares the
 * names, distances, points and normals found with values worked out from the layout. The QueryTest
 * cases share the row of four boxes that SetUp places along +Z; layer mask and trigger choice
 * decide which of them a query sees, and some tests add shapes away from that row. The static
 * Physics calls are given no world and act on the one that is alive. Changes to a shape are
 * queried straight away, without stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kDefault = Physics::DefaultRaycastLayers;
constexpr int kAll = Physics::AllLayers;
constexpr QueryTriggers kUse = QueryTriggers::Use;
constexpr QueryTriggers kIgnore = QueryTriggers::Ignore;

std::string NameOf(const RaycastHit& hit) { return hit.entity ? hit.entity->Name() : "?"; }

// Sorted so that a comparison does not depend on the order in which an overlap returns its
// colliders; an empty reference shows as ? instead of being followed.
std::vector<std::string> SortedNames(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const Ref<Collider>& c : colliders) names.push_back(c ? c->Name() : "?");
    std::sort(names.begin(), names.end());
    return names;
}

// Along +Z from the origin: a box on the "Ignore Raycast" layer, a trigger, a wall, a box on layer 9.
class QueryTest : public physics_test::PhysicsFixture {
protected:
    void SetUp() override {
        // The unit boxes have their near faces at z = 1.5, 3.5, 5.5 and 8.5, the distances that
        // the ray tests expect from the origin.
        Box("Ignored", {0, 0, 2}, {1, 1, 1})->GetEntity().SetLayer(Physics::IgnoreRaycastLayer);
        Trigger("Volume", {0, 0, 4}, {1, 1, 1});
        wall = Box("Wall", {0, 0, 6}, {1, 1, 1});
        Box("Far", {0, 0, 9}, {1, 1, 1})->GetEntity().SetLayer(9);
    }
    BoxCollider* wall = nullptr;
};

TEST_F(QueryTest, RaycastsTakeTheLayerMaskTheTriggerChoiceAndSkipWhatContainsTheirStart) {
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float maxDistance;
        int mask;
        QueryTriggers triggers;
        const char* hits;  // nullptr: nothing
        float distance;
    };
    const float inf = Physics::Infinity;
    // From z = 6, inside the wall, the ray skips it and finds Far at 8.5 - 6 = 2.5; from z = 4,
    // inside the trigger, it finds the wall at 1.5. A direction of length 7 still gives 5.5, so
    // the distance is in world units and not in multiples of the direction. A zero or NaN
    // direction and a zero length find nothing.
    const Case cases[] = {
        {"defaults see triggers", {0, 0, 0}, {0, 0, 1}, inf, kDefault, kUse, "Volume", 3.5f},
        {"triggers ignored", {0, 0, 0}, {0, 0, 1}, inf, kDefault, kIgnore, "Wall", 5.5f},
        {"one layer", {0, 0, 0}, {0, 0, 1}, inf, 1 << 9, kIgnore, "Far", 8.5f},
        {"every layer", {0, 0, 0}, {0, 0, 1}, inf, kAll, kUse, "Ignored", 1.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 5.0f, kDefault, kIgnore, nullptr, 0},
        {"just long enough", {0, 0, 0}, {0, 0, 1}, 5.6f, kDefault, kIgnore, "Wall", 5.5f},
        {"any direction length", {0, 0, 0}, {0, 0, 7}, inf, kDefault, kIgnore, "Wall", 5.5f},
        {"start inside a box", {0, 0, 6}, {0, 0, 1}, inf, kAll, kIgnore, "Far", 2.5f},
        {"start inside a trigger", {0, 0, 4}, {0, 0, 1}, inf, kDefault, kUse, "Wall", 1.5f},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, inf, kAll, kUse, nullptr, 0},
        {"no direction", {0, 0, 0}, {0, 0, 0}, inf, kAll, kUse, nullptr, 0},
        {"not a number", {0, 0, 0}, {0, NAN, 1}, inf, kAll, kUse, nullptr, 0},
        {"no length", {0, 0, 0}, {0, 0, 1}, 0.0f, kAll, kUse, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found, c.hits != nullptr);
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), found);
        // A failed EXPECT does not end the test, so this also keeps an unexpected hit from being
        // compared with a null name.
        if (!found || !c.hits) continue;
        EXPECT_EQ(NameOf(hit), c.hits);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::vec3(0, 0, c.distance))), 0.0f, 1e-3f);
    }
}

TEST_F(QueryTest, ARaycastHitNamesTheSurfaceAndTheCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {0, 0, 1}, hit, 100, kDefault, kIgnore));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.entity, &wall->GetEntity());
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0.2f, 5.5f)), 0.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({3, 0.2f, 6}, {-1, 0, 0}, hit, 100, kDefault, kIgnore));
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(QueryTest, LinecastsLookOnlyBetweenTheirEnds) {
    struct Case {
        glm::vec3 start, end;
        QueryTriggers triggers;
        const char* hits;
    };
    // Seen from z = 7, the wall is hit on its far side. The segment from 6 to 6.2 lies wholly
    // inside the wall and finds nothing, and neither does one whose ends coincide.
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 5}, kIgnore, nullptr}, Case{{0, 0, 0}, {0, 0, 5}, kUse, "Volume"},
          Case{{0, 0, 0}, {0, 0, 7}, kIgnore, "Wall"}, Case{{0, 0, 7}, {0, 0, 0}, kIgnore, "Wall"},
          Case{{0, 0, 6}, {0, 0, 6.2f}, kUse, nullptr}, Case{{0, 0, 0}, {0, 0, 0}, kUse, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.start.z << " to " << c.end.z);
        RaycastHit hit;
        ASSERT_EQ(Physics::Linecast(c.start, c.end, hit, kDefault, c.triggers), c.hits != nullptr);
        EXPECT_EQ(Physics::Linecast(c.start, c.end, kDefault, c.triggers), c.hits != nullptr);
        if (c.hits) {
            EXPECT_EQ(NameOf(hit), c.hits);
        }
    }
}

TEST_F(QueryTest, SphereChecksAndOverlapsTakeTheLayerMaskAndTheTriggerChoice) {
    using Names = std::vector<std::string>;
    struct Case {
        glm::vec3 at;
        float radius;
        int mask;
        QueryTriggers triggers;
        Names found;
    };
    // A sphere of 0.6 at z = 5 reaches from 4.4 to 5.6, past the volume's end at 4.5 and the
    // wall's start at 5.5, so it finds both. One of 0.4 at z = 3 stays in the gap between 2.5 and
    // 3.5. A negative radius finds nothing.
    for (const Case& c :
         {Case{{0, 0, 4}, 0.3f, kDefault, kUse, {"Volume"}}, Case{{0, 0, 4}, 0.3f, kDefault, kIgnore, {}},
          Case{{0, 0, 5}, 0.6f, kDefault, kUse, {"Volume", "Wall"}},
          Case{{0, 0, 5}, 0.6f, kDefault, kIgnore, {"Wall"}}, Case{{0, 0, 2}, 0.2f, kDefault, kUse, {}},
          Case{{0, 0, 2}, 0.2f, kAll, kUse, {"Ignored"}}, Case{{0, 0, 3}, 0.4f, kAll, kUse, {}},
          Case{{0, 0, 4}, -1.0f, kAll, kUse, {}}}) {
        SCOPED_TRACE(testing::Message() << "sphere at " << c.at.z << " radius " << c.radius);
        Names expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortedNames(Physics::OverlapSphere(c.at, c.radius, c.mask, c.triggers)), expected);
        EXPECT_EQ(Physics::CheckSphere(c.at, c.radius, c.mask, c.triggers), !expected.empty());
    }
}

TEST_F(QueryTest, ShapesFollowTheirEntitysPositionRotationScaleAndCentre) {
    Entity* ball = world->CreateEntity("Ball");
    ball->Transform().SetPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(1);

    Entity* pill = world->CreateEntity("Pill");
    pill->Transform().SetPosition({0, 0, -10});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetHeight(4);  // from y = -2 to 2; the caps begin at 1.5

    Entity* plank = world->CreateEntity("Plank");
    plank->Transform().SetPosition({20, 0, 0});
    plank->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // +X to -Z
    // Scale acts along the plank's own X before the turn, so the box is 4 long along world Z, from
    // -2 to 2, and 1 wide along X, from 19.5 to 20.5.
    plank->Transform().SetLocalScale({4, 1, 1});
    plank->AddComponent<BoxCollider>();

    Entity* high = world->CreateEntity("High");
    high->Transform().SetPosition({30, 0, 0});
    high->AddComponent<BoxCollider>()->SetCenter({0, 3, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 12));
    EXPECT_EQ(NameOf(hit), "Ball");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 1.8f, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(NameOf(hit), "Pill");
    // At y = 1.8 the ray crosses the round cap 0.3 above its centre, where half the chord is
    // sqrt(0.25 - 0.09) = 0.4, so the hit is at 9.6; a flat-ended shape would give 9.5.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.25f - 0.09f), 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 2.1f, 0}, {0, 0, -1}, hit));
    ASSERT_TRUE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Plank");
    EXPECT_NEAR(hit.point.z, -2.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({15, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 19.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({30, 3, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "High");
    // The entity stands at y = 0, but its box only spans 2.5 to 3.5, so a ray at the entity's own
    // height passes below it.
    EXPECT_FALSE(Physics::Raycast({30, 0, -5}, {0, 0, 1}, hit));

    // Moving (non-static) colliders follow their transforms, ancestors included.
    Entity* rider = world->CreateEntity("Rider", ball);
    rider->Transform().SetLocalPosition({0, 5, 0});
    rider->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->Transform().SetPosition({10, 0, 40});
    ASSERT_TRUE(Physics::Raycast({0, 5, 40}, {1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Rider");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A changed size takes effect at once.
    ball->GetComponent<SphereCollider>()->SetRadius(2);
    ASSERT_TRUE(Physics::Raycast({0, 0, 40}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(QueryTest, AStaticColliderTakesThePoseItHasWhenPhysicsNextLooks) {
    BoxCollider* rock = Box("Rock", {0, 0, 0}, {1, 1, 1});  // static, first placed at the origin
    rock->GetEntity().Transform().SetPosition({0, 50, 0});  // the level builder places it afterwards
    RaycastHit hit;
    // The near face is at 49.5, so 9.5 away. Had the rock kept the pose it was created with, this
    // upward ray from y = 40 would miss it.
    ASSERT_TRUE(Physics::Raycast({0, 40, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Rock");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, AnEndlessRayIsPreciseFarAway) {
    Box("Sky", {0, 500, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Sky");
    // Neighbouring floats near 499 are about 0.00003 apart, so the tolerance suits a distance
    // computed directly but not one scaled back from a fraction of an enormous ray length.
    EXPECT_NEAR(hit.distance, 499.0f, 1e-3f);
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNeverFound) {
    wall->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAll, kIgnore));
    EXPECT_EQ(NameOf(hit), "Ignored");
    // Cleared so that a name left over from the last hit cannot satisfy the next check.
    hit = {};
    ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit, 100, kAll, kIgnore));
    EXPECT_EQ(NameOf(hit), "Far");
    wall->SetEnabled(true);
    wall->GetEntity().SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 6}, 0.1f, kAll, kUse));
    wall->GetEntity().SetActive(true);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 6}, 0.1f, kAll, kUse));
}

TEST_F(QueryTest, AMeshIsHitFromItsFrontSideOnly) {
    Entity* ground = world->CreateEntity("Ground");
    ground->Transform().SetPosition({40, 0, 0});
    auto* mesh = ground->AddComponent<MeshCollider>();
    // A square at y = 0 whose triangles face up: (b - a) x (c - a) points to +Y.
    ASSERT_TRUE(mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(mesh->TriangleCount(), 2);
    RaycastHit hit;
    // x = 40.5 keeps the ray off the diagonal that the two triangles share.
    ASSERT_TRUE(Physics::Raycast({40.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({40.5f, -5, 0}, {0, 1, 0}, hit));
    EXPECT_TRUE(Physics::CheckSphere({40, 0.1f, 0}, 0.2f));

    LogCapture log;
    // Two indices are not a whole triangle, and in the next call index 1 is out of range for one
    // vertex. Each refusal logs one error and leaves the collider as it was.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0, 1}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(mesh->TriangleCount(), 2);  // the old mesh stays
    ASSERT_TRUE(mesh->SetMesh({}, {}));
    EXPECT_FALSE(Physics::Raycast({40.5f, 5, 0}, {0, -1, 0}, hit));
}

TEST(LayerMatrixTest, IsSymmetricStartsAllCollidingAndRefusesBadLayers) {
    auto clock = std::make_shared<FakeClock>();
    World world(clock);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics::GetIgnoreLayerCollision(a, b));
    // Set in one order and read in the other, through both the static calls and the world's own
    // object, which must share one matrix.
    Physics::IgnoreLayerCollision(3, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 3));
    EXPECT_TRUE(PhysicsWorld::Of(world).GetIgnoreLayerCollision(3, 31));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 30));
    Physics::IgnoreLayerCollision(31, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));

    LogCapture log;
    Physics::IgnoreLayerCollision(-1, 3);
    Physics::IgnoreLayerCollision(3, 32);
    // Asking about a bad layer answers false and logs too, which is the third error after the two
    // refused changes.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(32, 3));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
