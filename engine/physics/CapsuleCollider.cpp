/*
 * Stores the capsule's unscaled dimensions and reports each change through ShapeChanged(); scaling
 * and the minimum radius are applied only when the shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletUtil.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& absScale) const {
    return detail::MakeCapsuleShape(radius_, height_, absScale);
}

}  // namespace engine
