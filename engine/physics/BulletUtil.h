#pragma once
// Bridges between GLM values, colliders and Bullet, for the physics sources only (not a public header).
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace engine {
class Collider;
}

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Sizes below this are raised to it, so that no shape degenerates.
inline constexpr float kMinExtent = 1e-3f;

// An upright capsule of total height `height` (caps included) for the given absolute scale: the
// radius scales with the larger horizontal factor, the height with the vertical one.
inline std::unique_ptr<btCapsuleShape> MakeCapsuleShape(float radius, float height,
                                                        const glm::vec3& absScale) {
    const float r = std::max(kMinExtent, std::abs(radius) * std::max(absScale.x, absScale.z));
    const float h = std::abs(height) * absScale.y;
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

}  // namespace engine::detail
