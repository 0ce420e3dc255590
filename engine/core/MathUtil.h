#pragma once
// Scalar and vector helpers with the meanings game code expects, over GLM.
// World axes: +X right, +Y up, +Z forward. A positive yaw turns +Z toward +X. Euler angles (degrees,
// x = pitch, y = yaw, z = roll) apply roll about Z first, then pitch about X, then yaw about Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine::Math {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// Interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
float LerpUnclamped(float a, float b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// t wrapped into [0, length); 0 when length is not positive.
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

// Critically damped spring toward target that never overshoots it. velocity is carried between
// calls by the caller; smoothTime is roughly the time to reach the target; the speed is capped at
// maxSpeed. A non-positive deltaTime leaves current and velocity as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = Infinity);
// SmoothDamp in degrees along the shortest way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

// Unsigned angle between two directions in degrees, 0 when either is (near) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle(from, to), negative when the turn from `from` to `to` is clockwise seen along `axis`.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// Nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4). Values beyond the
// int range saturate, NaN gives 0.
int RoundToInt(float value);
// Equal within a relative tolerance of one part in a million.
bool Approximately(float a, float b);

glm::quat EulerToQuat(const glm::vec3& degrees);
// Each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// Rotation whose +Z looks along forward with +Y as close to up as possible. Identity for a zero
// (or NaN) forward; when forward is parallel to up, the world up (or, looking straight up or down, the
// world forward) stands in for up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine::Math
