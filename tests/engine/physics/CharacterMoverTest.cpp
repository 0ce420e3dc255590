/*
 * Walks, drops and pushes a CharacterMover through small worlds of boxes, ramps and a mesh, then
 * checks where its feet end up, whether it is grounded and which CollisionFlags it reports. A test
 * calls Move once per simulated frame with a displacement, not a velocity, and reads the result
 * through Feet. Only the platform and velocity tests also step the world. Expected positions
 * follow from the capsule's radius of 0.5 and the skin gap it keeps: 0.08 above a floor and 0.58
 * from a wall's face.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using physics_test::FrameHook;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSkin = 0.08f;  // the default skin width

class CharacterMoverTest : public physics_test::PhysicsFixture {
protected:
    // Moves like a walking character: `horizontal` per frame plus a small pull towards the ground.
    void Walk(CharacterMover* mover, const glm::vec3& horizontal, int frames) {
        for (int i = 0; i < frames; ++i) mover->Move(horizontal + glm::vec3(0, -2.0f * kDt, 0));
    }
    // A ramp rising towards +X at `degrees`, whose slope starts on the floor at x = `foot`.
    BoxCollider* Ramp(float degrees, float foot) {
        const glm::quat tilt = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
        const glm::vec3 lowerTopEdge = tilt * glm::vec3(-20, 0.5f, 0);
        // The centre is placed so that the tilted box's lower top edge lands on (foot, 0). At 30
        // degrees that edge is at (-17.57, -9.57) from the centre, so with foot = 1 the centre
        // goes to (18.57, 9.57).
        BoxCollider* ramp = Box("Ramp", glm::vec3(foot, 0, 0) - lowerTopEdge, {40, 1, 4});
        // Turning the box after it became static works because a static collider takes its pose
        // when physics next looks, so no query or Move may come in between.
        ramp->GetEntity().Transform().SetRotation(tilt);
        return ramp;
    }
};

TEST_F(CharacterMoverTest, FallsLandsAndStaysGroundedWithoutJitter) {
    Floor();
    CharacterMover* mover = Mover("Hero", {0, 3, 0});
    float speed = 0;
    int frames = 0;
    while (!mover->IsGrounded() && frames++ < 200) {
        speed -= 15.0f * kDt;
        mover->Move({0, speed * kDt, 0});
    }
    ASSERT_TRUE(mover->IsGrounded());
    EXPECT_TRUE(HasFlag(mover->Flags(), CollisionFlags::Below));
    EXPECT_NEAR(Feet(mover).y, kSkin, 2e-3f);

    const glm::vec3 rest = Feet(mover);
    for (int i = 0; i < 120; ++i) {
        mover->Move({0, -2.0f * kDt, 0});
        ASSERT_TRUE(mover->IsGrounded()) << "frame " << i;
        // Compared with the first resting height rather than kSkin, so the tolerance can be 20
        // times tighter and shows a bobbing that the check above would let pass.
        ASSERT_NEAR(Feet(mover).y, rest.y, 1e-4f) << "frame " << i;
    }
}

TEST_F(CharacterMoverTest, WalksAcrossATriangleMeshFloorWithoutBumps) {
    // A strip of ten 1 m squares (two triangles each) along +X, facing up.
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= 10; ++i) {
        vertices.push_back({i - 1.0f, 0, -1});
        vertices.push_back({i - 1.0f, 0, 1});
    }
    for (std::uint32_t i = 0; i < 10; ++i) {
        // a and b are the square's first pair at z = -1 and 1, c and d the next pair along X. For
        // a, b, c the edges (0, 0, 2) x (1, 0, 0) give (0, 2, 0), so the face points up; the
        // reverse order would turn it down.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, c, c, b, d});
    }
    Entity* ground = world->CreateEntity("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->SetIsStatic(true);
    ASSERT_TRUE(mesh->SetMesh(vertices, indices));
    CharacterMover* mover = Mover("Hero", {0, 1, 0});
    for (int i = 0; i < 30; ++i) mover->Move({0, -4.0f * kDt, 0});
    ASSERT_TRUE(mover->IsGrounded());
    // Seventy moves of 0.1 go from x = 0 to 7, over an inner edge at each metre. A catch on one
    // would show as lost ground, a change of height or a final x short of 7.
    for (int i = 0; i < 70; ++i) {
        mover->Move({0.1f, -2.0f * kDt, 0});
        ASSERT_TRUE(mover->IsGrounded()) << "frame " << i;
        ASSERT_NEAR(Feet(mover).y, kSkin, 2e-3f) << "frame " << i;
    }
    EXPECT_NEAR(Feet(mover).x, 7.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, DoesNotFallThroughAFloorAtAnySpeed) {
    Box("Thin", {0, -0.025f, 0}, {10, 0.05f, 10});
    // From a height of 1, a drop of 1.5 would leave the 2 high capsule astride the thin box, while
    // 5 would put it wholly underneath, where a check of the end position alone finds no floor.
    for (float drop : {1.5f, 5.0f, 100.0f}) {
        CharacterMover* mover = Mover("Hero", {0, 1, 0});
        mover->Move({0, -drop, 0});
        EXPECT_TRUE(mover->IsGrounded()) << drop;
        EXPECT_NEAR(Feet(mover).y, kSkin, 2e-3f) << drop;
        mover->SetEnabled(false);  // out of the way of the next one
    }
}

TEST_F(CharacterMoverTest, SlidesAlongAWallAndNeverEntersIt) {
    Floor();
    Box("Wall", {2.5f, 2, 0}, {1, 4, 40});  // its face at x = 2
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    mover->Move({0, -0.01f, 0});
    for (int i = 0; i < 60; ++i) {
        mover->Move(glm::vec3(0.1f, -2.0f * kDt, 0.1f));
        ASSERT_LE(Feet(mover).x, 2.0f - 0.5f + 1e-3f);
    }
    EXPECT_TRUE(HasFlag(mover->Flags(), CollisionFlags::Sides));
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Feet(mover).x, 2.0f - 0.5f - kSkin, 0.01f);
    EXPECT_GT(Feet(mover).z, 5.5f);            // kept most of its sideways motion
    EXPECT_NEAR(Feet(mover).y, kSkin, 2e-3f);  // and did not climb the wall
}

TEST_F(CharacterMoverTest, PushingIntoAWallNeverClimbsIt) {
    Floor();
    Box("Wall", {1.5f, 2, 0}, {1, 4, 4});
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    for (int i = 0; i < 120; ++i) {
        // Each hop rises 0.267 net and the 19 pulls after it bring 0.63 down, so the mover is back
        // on the floor before the next. Height won from the wall would add up over the six hops.
        float up = (i % 20 == 0) ? 0.3f : 0.0f;  // an occasional hop against it
        mover->Move({0.1f, up - 2.0f * kDt, 0});
    }
    Walk(mover, {0.1f, 0, 0}, 60);
    EXPECT_NEAR(Feet(mover).y, kSkin, 2e-3f);
    EXPECT_NEAR(Feet(mover).x, 1.0f - 0.5f - kSkin, 0.01f);
}

TEST_F(CharacterMoverTest, StepsOntoLowObstaclesOnlyAtAnyWalkingSpeed) {
    struct Case {
        float stepHeight, stepOffset;
        bool climbs;
    };
    // A step is climbed when its height is within the offset, 0.45 against 0.5 as well as 0.25
    // against 0.3. With an offset of 0 even a low step must hold the mover, although its round
    // bottom meets the edge at a slant.
    for (const Case& c : {Case{0.25f, 0.3f, true}, Case{0.4f, 0.3f, false}, Case{0.25f, 0.0f, false},
                          Case{0.45f, 0.5f, true}}) {
        for (float perFrame : {0.02f, 0.1f}) {
            SCOPED_TRACE(testing::Message()
                         << "step " << c.stepHeight << " offset " << c.stepOffset << " speed " << perFrame);
            Reset();
            Floor();
            Box("Step", {3, c.stepHeight / 2, 0}, {2, c.stepHeight, 4});  // its face at x = 2
            CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
            mover->SetStepOffset(c.stepOffset);
            mover->Move({0, -0.01f, 0});
            Walk(mover, {perFrame, 0, 0}, static_cast<int>(3.0f / perFrame));
            EXPECT_TRUE(mover->IsGrounded());
            if (c.climbs) {
                EXPECT_NEAR(Feet(mover).y, c.stepHeight + kSkin, 0.01f);
                EXPECT_GT(Feet(mover).x, 2.5f);
            } else {
                EXPECT_NEAR(Feet(mover).y, kSkin, 0.01f);
                // The limit is 1.6, not 1.5, because the round bottom reaches in above a low edge.
                // An edge at 0.25 is 0.33 below the lower cap's centre; at 0.58 from it, the
                // centre is about 0.48 short of x = 2, at 1.52.
                EXPECT_LT(Feet(mover).x, 2.0f - 0.4f);  // held at the step's edge
            }
        }
    }
}

TEST_F(CharacterMoverTest, StandsOnWalkableSlopesAndSlidesOffSteepOnes) {
    struct Case {
        float degrees;
        bool stands;
    };
    for (const Case& c : {Case{30, true}, Case{44, true}, Case{60, false}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        Reset();
        // With the foot at x = -5 the surface at x = 0 is 5 * tan(angle) high, 2.89 at 30 degrees;
        // the mover starts 1 above that.
        Ramp(c.degrees, -5.0f);
        // Dropped onto the middle of the slope, then held down as a grounded character is.
        CharacterMover* mover = Mover("Hero", {0, 5 * std::tan(glm::radians(c.degrees)) + 1.0f, 0});
        for (int i = 0; i < 30; ++i) mover->Move({0, -4.0f * kDt, 0});
        const glm::vec3 settled = Feet(mover);
        for (int i = 0; i < 30; ++i) {
            mover->Move({0, -2.0f * kDt, 0});
            ASSERT_EQ(mover->IsGrounded(), c.stands) << "frame " << i;
            ASSERT_EQ(HasFlag(mover->Flags(), CollisionFlags::Sides), !c.stands) << "frame " << i;
        }
        if (c.stands) {
            EXPECT_NEAR(glm::length(Feet(mover) - settled), 0.0f, 1e-3f);
        } else {
            // Thirty pulls add up to 1 down. Projected onto a 60 degree slope, that makes 0.75
            // down and 0.43 back, so both bounds leave room for some loss.
            EXPECT_LT(Feet(mover).x, settled.x - 0.1f);  // slid down, towards -X
            EXPECT_LT(Feet(mover).y, settled.y - 0.2f);
        }
    }
}

TEST_F(CharacterMoverTest, WalksUpWalkableSlopesButNotSteepOnes) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        Reset();
        Floor();
        Ramp(degrees, 1.0f);
        CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
        mover->Move({0, -0.01f, 0});
        Walk(mover, {0.1f, 0, 0}, 40);
        if (degrees < 45) {
            EXPECT_GT(Feet(mover).y, 1.0f);
            EXPECT_TRUE(mover->IsGrounded());
        } else {
            EXPECT_LT(Feet(mover).y, 0.2f);
            EXPECT_LT(Feet(mover).x, 1.0f);
        }
    }
}

TEST_F(CharacterMoverTest, RidesAMovingPlatformItIsParentedTo) {
    for (bool platformFirst : {true, false}) {
        SCOPED_TRACE(platformFirst ? "platform moves first" : "mover moves first");
        Reset();
        BoxCollider* platform = Box("Platform", {0, 0.25f, 0}, {4, 0.5f, 4}, false);  // top at 0.5
        CharacterMover* mover = Mover("Hero", {0, 0.5f + kSkin, 0});
        mover->GetEntity().Transform().SetParent(&platform->GetEntity().Transform());
        Entity* driver = world->CreateEntity("Driver");
        float t = 0;
        std::function<void()> movePlatform = [&] {
            t += kDt;
            // The platform sinks by up to 0.05 per frame, more than the mover's pull of 0.033, so
            // the pull alone could not keep contact; the parent's motion has to carry the mover.
            // The 180 frames are 3 s, more than one full cycle of the sine.
            platform->GetEntity().Transform().Translate(glm::vec3(1.5f, 3.0f * std::sin(3 * t), 0.5f) * kDt);
        };
        std::function<void()> moveMover = [&] { mover->Move({0, -2.0f * kDt, 0}); };
        driver->AddComponent<FrameHook>()->run = platformFirst ? movePlatform : moveMover;
        // Both hooks sit on one entity and are expected to run in the order they were added, which
        // sets who moves first.
        driver->AddComponent<FrameHook>()->run = platformFirst ? moveMover : movePlatform;
        Step(kDt);
        const glm::vec3 local = mover->GetEntity().Transform().LocalPosition();
        for (int i = 0; i < 180; ++i) {
            Step(kDt);
            ASSERT_TRUE(mover->IsGrounded()) << "frame " << i;
            ASSERT_NEAR(glm::length(mover->GetEntity().Transform().LocalPosition() - local), 0.0f, 0.01f)
                << "frame " << i;
        }
    }
}

TEST_F(CharacterMoverTest, IsPushedOutOfABodyThatMovedIntoIt) {
    BoxCollider* lift = Box("Lift", {0, -0.5f, 0}, {4, 1, 4}, false);
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    lift->GetEntity().Transform().Translate({0, 0.3f, 0});  // now its top is 0.22 inside the capsule
    // The overlap is resolved within Move: although the call asks for 0.033 down, the feet must
    // end at 0.38, one skin above the lift's new top.
    mover->Move({0, -2.0f * kDt, 0});
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Feet(mover).y, 0.3f + kSkin, 0.01f);
    EXPECT_FALSE(Physics::CheckSphere(Feet(mover) + glm::vec3(0, 0.5f, 0), 0.49f, Physics::AllLayers,
                                      QueryTriggers::Ignore) &&
                 Feet(mover).y < 0.3f);
}

TEST_F(CharacterMoverTest, MoversBlockEachOtherUnlessTheirLayersIgnoreEachOther) {
    Floor();
    CharacterMover* a = Mover("A", {0, kSkin, 0});
    CharacterMover* b = Mover("B", {3, kSkin, 0});
    b->GetEntity().SetLayer(9);
    Walk(a, {0.1f, 0, 0}, 40);
    // Two radii and a single skin lie between the movers, 3 - 1 - 0.08 = 1.92; the other mover's
    // skin does not widen the gap.
    EXPECT_NEAR(Feet(a).x, 3.0f - 1.0f - kSkin, 0.01f);

    physics().IgnoreLayerCollision(0, 9);
    Walk(a, {0.1f, 0, 0}, 40);
    EXPECT_GT(Feet(a).x, 5.0f);
}

TEST_F(CharacterMoverTest, VelocityIsTheAchievedDisplacementOverTheFrameTime) {
    Floor();
    Box("Wall", {2.5f, 2, 0}, {1, 4, 4});
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    // Gives the world a frame time for Velocity to divide by: 0.1 in 1/60 s makes 6 per second.
    Step(kDt);
    mover->Move({0.1f, 0, 0});
    EXPECT_NEAR(mover->Velocity().x, 0.1f / kDt, 0.01f);
    Walk(mover, {0.1f, 0, 0}, 30);  // now against the wall
    EXPECT_NEAR(mover->Velocity().x, 0.0f, 1e-3f);

    world->SetTimeScale(0);
    Step(kDt);
    mover->Move({-0.1f, 0, 0});
    // With time stopped the frame time is zero, and the result has to be exactly zero instead of a
    // division by it.
    EXPECT_EQ(mover->Velocity(), glm::vec3(0.0f));
}

TEST_F(CharacterMoverTest, ADisabledMoverNeitherMovesNorBlocks) {
    Floor();
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(mover), glm::vec3(0, kSkin, 0));
    EXPECT_FALSE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}));

    mover->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}));
    mover->Move({1, 0, 0});
    EXPECT_NEAR(Feet(mover).x, 1.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, IgnoresTriggersAndItsOwnChildren) {
    Floor();
    Trigger("Volume", {2, 1, 0}, {1, 2, 4});
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    Entity* shield = world->CreateEntity("Shield", &mover->GetEntity());
    // The shield spans x = 0.45 to 0.75, so it overlaps the capsule and juts out in front of it;
    // if it blocked, the mover could not cover the full 4 units.
    shield->Transform().SetLocalPosition({0.6f, 1, 0});
    shield->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    Walk(mover, {0.1f, 0, 0}, 40);
    EXPECT_NEAR(Feet(mover).x, 4.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, RejectsMovesThatAreNotFinite) {
    Floor();
    CharacterMover* mover = Mover("Hero", {0, kSkin, 0});
    LogCapture log;
    EXPECT_EQ(mover->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(mover->Move({0, INFINITY, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(mover), glm::vec3(0, kSkin, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
