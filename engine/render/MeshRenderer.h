#pragma once
// Draws one primitive mesh on its entity with a material. Characters and props are built from
// these; the window's renderer draws every active, enabled one.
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
