// Scalar helpers, springs and the Euler convention the whole engine shares.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/MathUtil.h"

using namespace engine;

namespace {

// Up to three arguments and the expected result. Tables for two-argument functions, such as Repeat
// and PingPong, fill c with 0 and never read it.
struct Case3 {
    float a, b, c, expected;
};

void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // q and -q describe the same rotation and their dot product is -1, so only the magnitude is
    // compared. Both inputs must have unit length for 1 to mean equal.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Angles compared around the circle: 359.99 and 0 are neighbours.
void ExpectAnglesNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-2f) {
    // The streamed index tells which axis failed: 0 pitch, 1 yaw, 2 roll.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Math::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance) << i;
}

}  // namespace

TEST(Math, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Math::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Math::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Math::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Math::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Math::Clamp(-7, 1, 4), 1);
    EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Math::Clamp01(-0.5f), 0.0f);

    // The factor is clamped to [0, 1]: 2 acts as 1 and gives 10, -1 acts as 0 and gives 0. A
    // descending range such as 10 to 0 works the same way.
    for (const Case3& c : std::vector<Case3>{
             {0, 10, 0.25f, 2.5f}, {0, 10, 2, 10}, {0, 10, -1, 0}, {10, 0, 0.5f, 5}, {-4, 4, 1, 4}}) {
        EXPECT_FLOAT_EQ(Math::Lerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(0, 10, -1), -10);
    ExpectVec3Near(Math::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 3.0f), glm::vec3(2, 4, 6));

    // For {10, 0, 2.5} the fraction is (2.5 - 10) / (0 - 10) = 0.75. Values outside the range
    // clamp to 0 or 1, and the empty range {3, 3, 3} yields 0 where a plain division would be 0 /
    // 0.
    for (const Case3& c : std::vector<Case3>{
             {0, 10, 2.5f, 0.25f}, {10, 0, 2.5f, 0.75f}, {0, 10, 20, 1}, {0, 10, -5, 0}, {3, 3, 3, 0}}) {
        EXPECT_FLOAT_EQ(Math::InverseLerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(Math, MoveTowardsNeverPassesTheTarget) {
    // The third number is the largest step, always given as positive: 10 toward 0 by 3 gives 7,
    // and a step of 30 over a distance of 10 stops at 10.
    for (const Case3& c : std::vector<Case3>{
             {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -2, 0.5f, -0.5f}}) {
        EXPECT_FLOAT_EQ(Math::MoveTowards(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
    ExpectVec3Near(Math::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4), glm::vec3(0, 0, 4));
    ExpectVec3Near(Math::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10), glm::vec3(3, 4, 0));
    // Start and target coincide, so there is no direction to normalize; the point itself must come
    // back rather than NaN.
    ExpectVec3Near(Math::MoveTowards(glm::vec3(1), glm::vec3(1), 0), glm::vec3(1));
}

TEST(Math, DeltaAngleRepeatAndPingPong) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180], so a half turn is reported as +180 and never as -180. From 0 to
    // 181 the short way is 181 - 360 = -179, and -540.5 wraps by two turns to 179.5.
    for (const Case& c : std::vector<Case>{{10, 30, 20},
                                           {30, 10, -20},
                                           {350, 10, 20},
                                           {10, 350, -20},
                                           {0, 180, 180},
                                           {0, 181, -179},
                                           {720, 0, 0},
                                           {-90, 90, 180},
                                           {0, -540.5f, 179.5f}}) {
        const float delta = Math::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-3f) << c.current << " -> " << c.target;
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
    // The result stays in [0, length): -0.5 wraps up to 2.5, and 6 with length 3 gives 0, not 3. A
    // length of 0 gives 0 instead of dividing by it.
    for (const Case3& c :
         std::vector<Case3>{{3.5f, 3, 0, 0.5f}, {-0.5f, 3, 0, 2.5f}, {6, 3, 0, 0}, {2, 0, 0, 0}}) {
        EXPECT_NEAR(Math::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
    }
    // With length 2 the value climbs for 2 and falls for 2: 3 is halfway down at 1, 4 is back at
    // 0, and 5 is climbing again at 1.
    for (const Case3& c : std::vector<Case3>{{0.5f, 2, 0, 0.5f}, {3, 2, 0, 1}, {4, 2, 0, 0}, {5, 2, 0, 1}}) {
        EXPECT_NEAR(Math::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
    }
}

TEST(Math, RoundToIntTakesHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // Exact halves go to the even side, so 2.5 gives 2 and 3.5 gives 4. The last three rows need
    // handling before any cast, since converting an out-of-range float or a NaN to int is
    // undefined in C++: they saturate at the int limits or give 0.
    for (const Case& c : std::vector<Case>{{2.5f, 2},
                                           {3.5f, 4},
                                           {-2.5f, -2},
                                           {-3.5f, -4},
                                           {0.5f, 0},
                                           {1.5f, 2},
                                           {-0.5f, 0},
                                           {2.4999f, 2},
                                           {2.5001f, 3},
                                           {-2.6f, -3},
                                           {7.0f, 7},
                                           {1e20f, std::numeric_limits<int>::max()},
                                           {-1e20f, std::numeric_limits<int>::lowest()},
                                           {std::nanf(""), 0}}) {
        EXPECT_EQ(Math::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(Math, ApproximatelyIsRelative) {
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.0001f));
    // A gap of 0.5 at a million is a relative difference of 5e-7 and passes, while the much
    // smaller gap of 1e-4 at 1 fails. Near 0 the allowance is tiny, so 1e-5 does not count as 0.
    EXPECT_TRUE(Math::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Math::Approximately(0.0f, 1e-5f));
    EXPECT_TRUE(Math::Approximately(0.0f, 0.0f));
}

TEST(Math, SmoothDampReachesTheTargetWithoutOvershoot) {
    struct Case {
        // The fields are not in the order of SmoothDamp's parameters, which take dt before
        // maxSpeed.
        float start, target, smoothTime, maxSpeed, dt, initialVelocity;
    };
    // The harsh rows are the ones that could overshoot. In the last, a velocity of -60 over 0.1 s
    // would carry 5 to -1, past the target 0, if it were not held back; another row has a smooth
    // time of 0, which must not be divided by.
    for (const Case& c :
         std::vector<Case>{{0, 10, 0.3f, Math::Infinity, 1.0f / 60, 0},
                           {10, -5, 0.1f, Math::Infinity, 1.0f / 30, 0},
                           {0, 100, 0.5f, 20, 0.02f, 0},
                           {0, 1, 0.05f, Math::Infinity, 0.5f, 0},  // step far longer than the spring
                           {0, 1, 0, Math::Infinity, 0.02f, 0},
                           {0, 1, 0.3f, Math::Infinity, 1.0f / 60, 20},  // arriving fast
                           {5, 0, 0.2f, Math::Infinity, 0.1f, -60}}) {
        float value = c.start;
        float velocity = c.initialVelocity;
        float previous = value;
        for (int i = 0; i < 2000; ++i) {
            // velocity is passed by reference and carries the spring's state from one step to the
            // next, so each moving value needs its own.
            value = Math::SmoothDamp(value, c.target, velocity, c.smoothTime, c.dt, c.maxSpeed);
            // Monotonic toward the target and never beyond it.
            if (c.target > c.start) {
                EXPECT_GE(value, previous);
                EXPECT_LE(value, c.target);
            } else {
                EXPECT_LE(value, previous);
                EXPECT_GE(value, c.target);
            }
            // Only the row with a cap of 20 gets here: at 0.02 s a step may cover 0.4, plus 0.1%
            // for rounding. The first step is left out of the check.
            if (c.maxSpeed < Math::Infinity && i > 0) {
                EXPECT_LE(std::fabs(value - previous), c.maxSpeed * c.dt * 1.001f);
            }
            previous = value;
        }
        EXPECT_NEAR(value, c.target, 1e-3f) << c.start << " -> " << c.target;
    }
}

TEST(Math, SmoothDampTakesAboutSmoothTimeAndIgnoresEmptySteps) {
    float value = 0;
    float velocity = 0;
    for (int i = 0; i < 60; ++i)
        value = Math::SmoothDamp(value, 1, velocity, 0.25f, 1.0f / 60);  // one second
    // One second is four smooth times of 0.25 s: the value must be most of the way there, yet
    // still short of the target.
    EXPECT_GT(value, 0.9f);
    EXPECT_LT(value, 1.0f);

    velocity = 2;
    // A step of zero length must return the value unchanged and leave the velocity alone, or
    // motion would be lost whenever time is stopped.
    EXPECT_EQ(Math::SmoothDamp(0.5f, 1, velocity, 0.25f, 0), 0.5f);
    EXPECT_EQ(velocity, 2);  // a paused frame changes nothing

    velocity = 0;
    // At rest on the target the spring must not stir, so both results are compared exactly.
    EXPECT_EQ(Math::SmoothDamp(1, 1, velocity, 0.25f, 0.02f), 1.0f);
    EXPECT_EQ(velocity, 0);
}

TEST(Math, SmoothDampVectorAndAngle) {
    const glm::vec3 target(3, -4, 12);
    glm::vec3 value(0);
    // The target is 13 units away, so 300 units per second would cross that distance in under
    // three of these frames if nothing held it back.
    glm::vec3 velocity = glm::normalize(target) * 300.0f;  // arriving fast
    float previousDistance = glm::length(target);
    for (int i = 0; i < 600; ++i) {
        value = Math::SmoothDamp(value, target, velocity, 0.2f, 1.0f / 60);
        const float distance = glm::length(target - value);
        EXPECT_LE(distance, previousDistance + 1e-5f);
        // The start is the origin, so target is also the direction of travel; the dot product with
        // what remains turns negative once the value has passed it.
        EXPECT_GE(glm::dot(target - value, target), -1e-4f);  // never past the target along the way
        previousDistance = distance;
    }
    ExpectVec3Near(value, target, 1e-3f);

    // The speed cap holds for every step after the first.
    value = glm::vec3(0);
    velocity = glm::vec3(0);
    for (int i = 0; i < 100; ++i) {
        // The cap applies to the length of the whole step, not to each axis: 10 * 0.02 = 0.2. A
        // hundred steps cover at most about 20 of the roughly 112 units, so the value is still far
        // from the target when the loop ends.
        const glm::vec3 next = Math::SmoothDamp(value, glm::vec3(100, 0, 50), velocity, 0.5f, 0.02f, 10.0f);
        if (i > 0) {
            EXPECT_LE(glm::length(next - value), 10.0f * 0.02f * 1.001f);
        }
        value = next;
    }

    // From 350 to 10 the short way is up through 360.
    float angle = 350;
    float angularVelocity = 0;
    for (int i = 0; i < 600; ++i) {
        angle = Math::SmoothDampAngle(angle, 10, angularVelocity, 0.2f, 1.0f / 60);
        // Going the long way down would break this bound at once. The angle is not wrapped on the
        // way: it climbs from 350 toward 370, which is why the final check uses DeltaAngle.
        EXPECT_GE(angle, 349.99f);
    }
    EXPECT_NEAR(Math::DeltaAngle(angle, 10), 0, 1e-2f);
}

TEST(Math, AngleBetweenVectors) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    // Inputs need not have unit length, and a zero vector gives 0 rather than NaN. The last row is
    // an angle of 1e-4 radians, whose cosine rounds to exactly 1 in float, so an arc cosine in
    // that precision would read 0 and miss the expected value.
    for (const Case& c : std::vector<Case>{{{1, 0, 0}, {0, 1, 0}, 90},
                                           {{1, 0, 0}, {-2, 0, 0}, 180},
                                           {{0, 0, 3}, {0, 0, 1}, 0},
                                           {{1, 0, 0}, {1, 1, 0}, 45},
                                           {{0, 0, 0}, {1, 0, 0}, 0},
                                           {{1, 0, 0}, {0, 0, 0}, 0},
                                           {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f}}) {
        EXPECT_NEAR(Math::Angle(c.from, c.to), c.expected, 1e-4f);
    }
    const glm::vec3 up(0, 1, 0);
    // The sign follows the engine's yaw: from forward (+Z) to right (+X) about up is +90, and
    // swapping the two vectors flips it.
    EXPECT_NEAR(Math::SignedAngle({0, 0, 1}, {1, 0, 0}, up), 90, 1e-4f);  // a positive yaw
    EXPECT_NEAR(Math::SignedAngle({1, 0, 0}, {0, 0, 1}, up), -90, 1e-4f);
}

TEST(Math, PositiveYawTurnsForwardTowardRight) {
    ExpectVec3Near(Math::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
    ExpectVec3Near(Math::EulerToQuat({0, 45, 0}) * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    // Positive pitch tips the forward axis down; positive roll lifts the right axis.
    ExpectVec3Near(Math::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0));
    ExpectVec3Near(Math::EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    const glm::vec3 e(30, 60, 20);
    const glm::vec3 v(0.3f, -0.5f, 0.8f);
    // The innermost product acts first, so v is rolled about z, then pitched about x, then yawed
    // about y. Three different angles and an uneven vector make any other order give a different
    // result.
    const glm::vec3 stepwise = Math::EulerToQuat({0, e.y, 0}) *
                               (Math::EulerToQuat({e.x, 0, 0}) * (Math::EulerToQuat({0, 0, e.z}) * v));
    ExpectVec3Near(Math::EulerToQuat(e) * v, stepwise);
}

TEST(Math, EulerRoundTrip) {
    // Each pitch is within 90 degrees of level (300 counts as -60), where a rotation has just one
    // such triple, so the angles themselves can be compared.
    for (const glm::vec3& e : std::vector<glm::vec3>{{0, 0, 0},
                                                     {10, 20, 30},
                                                     {80, 200, 300},
                                                     {300, 359, 1},
                                                     {0, 270, 0},
                                                     {45, 0, 180},
                                                     {89, 10, 10}}) {
        const glm::vec3 back = Math::QuatToEuler(Math::EulerToQuat(e));
        ExpectAnglesNear(back, e);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Negative and large inputs come back wrapped into [0, 360).
    ExpectAnglesNear(Math::QuatToEuler(Math::EulerToQuat({-30, -90, 0})), {330, 270, 0});
    EXPECT_NEAR(Math::QuatToEuler(Math::EulerToQuat({0, 450, 0})).y, 90, 1e-2f);
    // Out-of-range pitch reads back as an equivalent in-range triple of the same rotation.
    const glm::quat beyond = Math::EulerToQuat({120, 10, 0});
    ExpectSameRotation(Math::EulerToQuat(Math::QuatToEuler(beyond)), beyond);
}

TEST(Math, EulerAtThePolesKeepsTheRotation) {
    // At a pitch of 90 or 270 yaw and roll turn about the same axis, so only their combination can
    // be recovered. The conversion reports roll as 0 and must do so already at 89.99, while the
    // round trip above still expects a roll of 10 at a pitch of 89.
    for (const glm::vec3& e :
         std::vector<glm::vec3>{{90, 30, 0}, {270, 200, 0}, {90, 30, 40}, {-90, 10, 70}, {89.99f, 30, 0}}) {
        const glm::quat q = Math::EulerToQuat(e);
        const glm::vec3 back = Math::QuatToEuler(q);
        ExpectSameRotation(Math::EulerToQuat(back), q);
        EXPECT_NEAR(back.z, 0, 1e-3f);  // yaw takes the shared turn
    }
    ExpectAnglesNear(Math::QuatToEuler(Math::EulerToQuat({90, 30, 0})), {90, 30, 0});
    ExpectAnglesNear(Math::QuatToEuler(Math::EulerToQuat({89.99f, 30, 0})), {89.99f, 30, 0});
    // Looking straight down, roll works against yaw: 30 - 40 = -10, which wraps to 350.
    ExpectAnglesNear(Math::QuatToEuler(Math::EulerToQuat({90, 30, 40})), {90, 350, 0});
}

TEST(Math, LookRotation) {
    struct Case {
        glm::vec3 forward, up;
    };
    // forward need not have unit length, and up need be neither unit nor perpendicular to it. Rows
    // four and five look straight down and up, where the two vectors are parallel.
    for (const Case& c : std::vector<Case>{{{0, 0, 1}, {0, 1, 0}},
                                           {{1, 0, 0}, {0, 1, 0}},
                                           {{1, 2, -3}, {0, 1, 0}},
                                           {{0, -1, 0}, {0, 1, 0}},
                                           {{0, 1, 0}, {0, 1, 0}},
                                           {{0, 0, 5}, {1, 1, 0}}}) {
        const glm::quat q = Math::LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVec3Near(q * glm::vec3(0, 0, 1), glm::normalize(c.forward));
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        // With parallel vectors up gives no hint which way is right, so those rows check only the
        // length and the forward axis.
        if (glm::length(glm::cross(c.up, c.forward)) > 1e-3f) {
            EXPECT_NEAR(glm::dot(right, c.up), 0.0f, 1e-4f);          // level with respect to up
            EXPECT_GT(glm::dot(q * glm::vec3(0, 1, 0), c.up), 0.0f);  // and up stays up
        }
    }
    ExpectAnglesNear(Math::QuatToEuler(Math::LookRotation({1, 0, 0})), {0, 90, 0});
    ExpectAnglesNear(Math::QuatToEuler(Math::LookRotation({0, -1, 0})), {90, 0, 0});  // straight down, yaw 0
    ExpectSameRotation(Math::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Normalizing a zero vector yields NaN components, so this input differs from the plain zero
    // above; both have to end in the identity rotation.
    ExpectSameRotation(Math::LookRotation(glm::normalize(glm::vec3(0))), glm::quat(1, 0, 0, 0));
}
