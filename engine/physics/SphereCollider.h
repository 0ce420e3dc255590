#pragma once
// A sphere of `radius` centred on Center(); under a non-uniform scale the largest factor applies.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
