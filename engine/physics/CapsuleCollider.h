#pragma once
// A capsule along the entity's local Y axis, centred on Center(): `height` is the whole length, caps
// included (a height below twice the radius gives a sphere). The radius scales with the larger of the
// X and Z scale factors, the height with the Y factor. A navigation agent or any moving object that
// should touch triggers carries a (non-static) capsule like this one.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
