/*
 * Supplies stateless helpers for interpolation, damping, angles in degrees and rotations. Repeat
 * does the wrapping beneath PingPong, WrapDegrees and DeltaAngle, and SmoothDampAngle reduces to
 * the float SmoothDamp. The damping functions update a velocity that the caller must keep from
 * step to step. EulerToQuat and QuatToEuler share the order yaw * pitch * roll, so a change to one
 * needs the same change in the other.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

namespace {

// A float wrapped into [0, 360): fmod and the addition can round up to exactly 360.
float WrapDegrees(float degrees) {
    // For -1e-9 the floor is -1 and adding 360 rounds to exactly 360, which the next line turns
    // into 0.
    float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The spring's shared terms: the decay factor for this step.
float SpringDecay(float omega, float deltaTime) {
    // The polynomial approximates exp(x), so the result is close to exp(-x): x = 1 gives 1 /
    // 2.715, about 0.368. For positive x it stays below 1 however long the step.
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

// NaN fails both comparisons and passes through unchanged.
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// Equal ends return 0 instead of dividing by zero. Reversed ends work: InverseLerp(10, 0, 2.5) is
// -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target within the last step prevents overshoot: from 0 to 10 by 3 gives 3, 6,
    // 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters for a negative maxDelta, which fails the first test and would
    // otherwise divide by zero. At other distances a negative maxDelta moves away from the target.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDelta;
}

float DeltaAngle(float current, float target) {
    // The result is the shorter turn, in (-180, 180]: 350 to 10 wraps -340 to 20, and 10 to 350
    // turns 340 into -20.
    float delta = WrapDegrees(target - current);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Repeat(float t, float length) {
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0.0f)) return 0.0f;
    // Floor, unlike truncation, keeps negative input in range: Repeat(-1, 5) is -1 + 5 = 4.
    // Rounding can still yield length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(wrapped - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    // Capping the gap caps the speed, since the spring settles at gap / smoothTime: maxSpeed 10
    // and smoothTime 0.5 allow a gap of 5, hence a speed of 10.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    // Needs the old velocity, so it must be computed before the next line overwrites it.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // Arriving past the target would swing back: stop on it instead.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    glm::vec3 change = current - target;
    const float changeLength = glm::length(change);
    // Scales the whole vector to keep its direction; clamping each axis would bend the path.
    if (changeLength > maxChange) change *= maxChange / changeLength;
    const glm::vec3 reachable = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = reachable + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from the start.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // The target is restated as the nearest equivalent angle, so 350 to 10 aims at 370 and the
    // result may leave [0, 360).
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < 1e-15f || glm::dot(to, to) < 1e-15f) return 0.0f;
    // atan2 of |cross| and dot keeps its precision near 0 and 180 degrees, where acos does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float angle = Angle(from, to);
    // The axis picks just the sign: X to Y is 90 about +Z and -90 about -Z.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const double floor = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - floor;
    double rounded = floor;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded += 1.0;
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Clamped as a double, which holds both int limits exactly; infinities end at those limits
    // instead of in an undefined cast.
    return static_cast<int>(std::clamp(rounded, kLowest, kHighest));
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; the tiny floor lets 0 equal 0 under the strict
    // comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    // Applied to a vector, roll acts first, then pitch, then yaw.
    return yaw * pitch * roll;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // The matrix of yaw * pitch * roll has -sin(pitch) at row 1, column 2; the yaw sits in row 0 and
    // row 2 of column 2, the roll in column 0 and column 1 of row 1. Within about 0.06 degrees of
    // straight up or down those terms shrink to the size of the float noise, so yaw takes it all.
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch = std::asin(sinPitch);
    double yaw;
    double roll;
    if (std::fabs(sinPitch) < 0.9999995) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Straight up or down yaw and roll turn about the same axis.
        const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
        // With roll fixed at 0, column 0 is (cos yaw, 0, -sin yaw), which still determines the
        // yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return glm::vec3(WrapDegrees(static_cast<float>(glm::degrees(pitch))),
                     WrapDegrees(static_cast<float>(glm::degrees(yaw))),
                     WrapDegrees(static_cast<float>(glm::degrees(roll))));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (!(glm::dot(forward, forward) >= 1e-12f)) return glm::quat(1, 0, 0, 0);  // zero or NaN
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    // An up parallel to forward leaves no right axis. World Y replaces it, or Z when forward is
    // nearly vertical, signed so that right comes out as +X for straight up and straight down
    // alike.
    if (glm::dot(right, right) < 1e-12f) {
        const glm::vec3 standIn =
            std::fabs(f.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, f.y > 0 ? -1 : 1);
        right = glm::cross(standIn, f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    // quat_cast needs a pure rotation, which these perpendicular unit columns form; they send +Z
    // to forward.
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace engine::Math
