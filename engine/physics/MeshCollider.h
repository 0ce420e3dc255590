#pragma once
// A triangle mesh in the entity's local space (offset by Center()), for static level geometry. It is
// a surface, not a solid: it never contains a point; casts hit a triangle (a, b, c) only from the side
// that (b - a) x (c - a) points to, while character movers and overlaps meet both sides.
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
