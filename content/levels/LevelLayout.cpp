/*
 * Turns layout entries into rotations and triangles, and answers lookups by list name and volume
 * kind.
 */
#include "content/levels/LevelLayout.h"

#include "engine/core/MathUtil.h"

glm::quat LayoutPose::Rotation() const { return engine::Math::EulerToQuat(rotation); }

void LayoutGeometry::LocalTriangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const {
    // Callers reuse their vectors from entry to entry, so old contents have to go first.
    outVertices.clear();
    outIndices.clear();
    if (shape == LayoutShape::Mesh) {
        outVertices = vertices;
        outIndices = indices;
    } else if (shape == LayoutShape::Ramp) {
        const glm::vec3 h = size * 0.5f;
        // Bottom corners 0..3, top edge 4..5 (at +z).
        outVertices = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                       {-h.x, -h.y, h.z},  {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
        // Corners run counter-clockwise seen from outside, which makes the faces point outwards;
        // keep that order when editing.
        outIndices = {
            0, 4, 5, 0, 5, 1,  // slope
            0, 1, 2, 0, 2, 3,  // bottom
            3, 2, 5, 3, 5, 4,  // back wall at +z
            0, 3, 4,           // -x side
            1, 5, 2,           // +x side
        };
    }
}

const std::vector<LayoutPose>& LevelLayout::Points(std::string_view list) const {
    // A static empty list, so the returned reference stays valid for unknown names.
    static const std::vector<LayoutPose> kNone;
    for (const auto& [name, poses] : points)
        if (name == list) return poses;
    return kNone;
}

std::vector<const LayoutVolume*> LevelLayout::VolumesOfKind(std::string_view kind) const {
    // The pointers lead into this layout's own volumes, so they last only while that vector is
    // unchanged.
    std::vector<const LayoutVolume*> out;
    for (const LayoutVolume& v : volumes)
        if (v.kind == kind) out.push_back(&v);
    return out;
}
