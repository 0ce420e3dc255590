#pragma once
// Draws one primitive mesh on its entity with a material. Characters and props are built from
// these; the window's renderer draws every active, enabled one.
//
// Every primitive fills the unit cube around its entity, so a part's scale is its size in metres:
// box with 1 m edges, sphere 1 m across, capsule and cylinder 1 m across and 1 m tall (axis +Y),
// cone 1 m across its base and 1 m tall (point up), plane 1 m square in XZ facing +Y.
// Without a material the mesh is drawn in a neutral grey.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane };

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    const MaterialRef& GetMaterial() const { return material_; }
    void SetMaterial(MaterialRef material) { material_ = std::move(material); }

private:
    MaterialRef material_;
};

}  // namespace engine
