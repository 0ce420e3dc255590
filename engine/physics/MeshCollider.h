#pragma once
// A triangle mesh in the entity's local space (offset by Center()), for static level geometry. It is
// a surface, not a solid: casts and character movers meet its triangles from their front side
// (counter-clockwise seen from outside), and it is never treated as containing a point.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh: `indices` holds three vertex indices per triangle. A malformed mesh (an index
    // count that is not a multiple of 3, an index out of range) is refused with an error and the old
    // mesh stays. Without triangles the collider collides with nothing.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    int TriangleCount() const;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& absScale) const override;

private:
    struct Mesh;
    std::shared_ptr<Mesh> mesh_;  // shared with the shapes built from it, so none outlives its data
};

}  // namespace engine
