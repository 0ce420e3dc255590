#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletUtil.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& absScale) const {
    const glm::vec3 half = glm::max(glm::abs(size_) * absScale * 0.5f, glm::vec3(detail::kMinExtent));
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // A small margin keeps edges nearly sharp (Bullet rounds a box's edges by its margin).
    box->setMargin(std::min({0.01f, half.x, half.y, half.z}));
    return box;
}

}  // namespace engine
