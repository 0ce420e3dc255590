#pragma once
// Triangle meshes of the primitives (sizes as in MeshRenderer.h), built once on the CPU. The window
// uploads them; tests check their shape without a GL context.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // unit length, one per position
    std::vector<std::uint32_t> indices;  // counter-clockwise triangles seen from outside
};

// The mesh of a primitive; the same object on every call.
const MeshData& PrimitiveMeshData(PrimitiveMesh mesh);

}  // namespace engine
