/*
 * Collects triangles into one shared vertex and index list, with one area per triangle. AddBox
 * turns a box into twelve triangles and passes them to AddTriangles.
 */
#include "engine/navigation/NavMeshBuildSource.h"

#include <array>

namespace engine {

void NavMeshBuildSource::AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices,
                                      int area) {
    // Incoming indices count from 0 within their own batch; with 8 vertices already stored, index
    // 2 becomes 10. One or two leftover indices at the end are ignored.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
        areas_.push_back(area);
    }
}

void NavMeshBuildSource::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation,
                                int area) {
    const glm::vec3 h = size * 0.5f;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side: corner 6 (bits 1 and 2) is -x, +y, +z.
        const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = center + rotation * local;
    }
    // Two triangles per face, outward normals (bit 0: +x, bit 1: +y, bit 2: +z).
    static constexpr int kFaces[] = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    AddTriangles(corners, kFaces, area);
}

}  // namespace engine
