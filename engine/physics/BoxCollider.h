#pragma once
// A box of `size` (full edge lengths, in the entity's local space) centred on Center().
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
