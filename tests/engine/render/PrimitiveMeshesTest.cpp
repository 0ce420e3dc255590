// The primitive meshes: each fills the unit cube around its entity as the mesh renderer promises,
// with unit normals that point out of the surface and triangles wound counter-clockwise from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/PrimitiveMeshes.h"

using engine::PrimitiveMesh;

namespace {

// Measures the generated vertex and index data of the six listed primitives. One table pairs each
// mesh with the bounds it has to fill, and the first test walks that table, checking array sizes,
// bounds, normal lengths and then each triangle's direction. The second test compares widths at
// chosen heights, which bounds alone can't do, since a sphere, a capsule and a cylinder share the
// same box.
struct Shape {
    PrimitiveMesh mesh;
    const char* name;
    glm::vec3 min, max;
};

const Shape kShapes[] = {
    {PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Capsule, "capsule", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Plane, "plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
};

TEST(PrimitiveMeshesTest, EachPrimitiveFillsTheUnitCubeWithOutwardNormalsAndWinding) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const engine::MeshData& m = engine::PrimitiveMeshData(shape.mesh);
        // The loops below index normals with position indices, so the two arrays must match in
        // length before anything else is read.
        ASSERT_EQ(m.positions.size(), m.normals.size());
        ASSERT_FALSE(m.indices.empty());
        // Whole triangles only: the loop further down reads t + 1 and t + 2 without a check of its
        // own.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            lo = glm::min(lo, m.positions[i]);
            hi = glm::max(hi, m.positions[i]);
            EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f);
        }
        // Both ends are compared, so a mesh that is too small fails like one that is too big. For
        // the plane min.y and max.y are both 0, which forces every vertex onto that height.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], shape.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], shape.max[axis], 1e-4f) << "axis " << axis;
        }
        int inward = 0, facing = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            // Stops the test before a bad index is used to read positions or normals.
            ASSERT_LT(std::max({a, b, c}), m.positions.size());
            const glm::vec3 face =
                glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // Without this skip a zero cross product would count as wrongly wound, because 0 <= 0
            // holds below.
            if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
            const glm::vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
            // Corners in counter-clockwise order give a cross product that points at the viewer,
            // so it must agree in sign with the summed normals.
            if (glm::dot(face, normal) <= 0.0f) ++facing;
            // The surface's normal points away from the shape's centre line (the plane: up).
            const glm::vec3 centre = (m.positions[a] + m.positions[b] + m.positions[c]) / 3.0f;
            const glm::vec3 axisPoint =
                shape.mesh == PrimitiveMesh::Box || shape.mesh == PrimitiveMesh::Sphere
                    ? glm::vec3(0)
                    : glm::vec3(0, centre.y, 0);
            glm::vec3 out = centre - axisPoint;
            // The plane's offset from its axis is horizontal and can't tell up from down, and a
            // centre on the axis gives no direction. Taking the normal itself keeps such triangles
            // from being counted.
            if (shape.mesh == PrimitiveMesh::Plane || glm::length(out) < 1e-4f) out = normal;
            if (glm::dot(normal, out) < -1e-4f && std::abs(normal.y) < 0.99f) ++inward;
        }
        EXPECT_EQ(facing, 0) << "triangles wound against their normals";
        EXPECT_EQ(inward, 0) << "normals pointing into the shape";
    }
}

TEST(PrimitiveMeshesTest, RoundShapesAreTellApartByTheirSides) {
    // A capsule has a straight middle the sphere lacks; a cone's side narrows to its point.
    auto widthAt = [](PrimitiveMesh mesh, float y) {
        // Only vertices within 0.01 of the height count, and none there leaves 0. The capsule's
        // 0.5 therefore needs rings of vertices at both ends of its straight part.
        float widest = 0;
        for (glm::vec3 p : engine::PrimitiveMeshData(mesh).positions)
            if (std::abs(p.y - y) < 0.01f) widest = std::max(widest, glm::length(glm::vec2(p.x, p.z)));
        return widest;
    };
    EXPECT_NEAR(widthAt(PrimitiveMesh::Capsule, 0.25f), 0.5f, 1e-3f);
    EXPECT_NEAR(widthAt(PrimitiveMesh::Capsule, -0.25f), 0.5f, 1e-3f);
    // A sphere of radius 0.5 is sqrt(0.25 - 0.0625), about 0.433, wide at this height, so 0.45
    // separates it from the capsule's 0.5.
    EXPECT_LT(widthAt(PrimitiveMesh::Sphere, 0.25f), 0.45f);
    EXPECT_NEAR(widthAt(PrimitiveMesh::Cone, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(widthAt(PrimitiveMesh::Cylinder, 0.5f), 0.5f, 1e-3f);
}

}  // namespace
