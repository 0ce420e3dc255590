/*
 * Turns a radius and the entity's scale into a Bullet sphere shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletUtil.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& absScale) const {
    const float scale = std::max({absScale.x, absScale.y, absScale.z});
    // A negative radius counts by its size, and kMinExtent is the floor for a zero one.
    return std::make_unique<btSphereShape>(std::max(detail::kMinExtent, std::abs(radius_) * scale));
}

}  // namespace engine
