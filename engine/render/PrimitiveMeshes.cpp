#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole (spheres, capsule caps: half each)

void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (glm::vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face counter-clockwise as seen from outside, along its normal.
    Quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    Quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    Quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    Quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    Quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    Quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    Quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

// A surface of revolution about +Y from a profile of (radius, height, normal in the XY plane)
// points, bottom to top. Consecutive rings are joined; a ring of radius 0 closes the end.
struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (outward, up)
};

void Revolve(MeshData& m, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= kSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const float x = std::sin(a), z = std::cos(a);
            m.positions.push_back({p.radius * x, p.y, p.radius * z});
            m.normals.push_back(glm::normalize(glm::vec3(p.normal.x * x, p.normal.y, p.normal.x * z)));
        }
    }
    const std::uint32_t row = kSegments + 1;
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Angle grows from +Z towards +X, so (a, b, d) winds counter-clockwise from outside.
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
}

// A flat disc at height y facing up (or down).
void Disc(MeshData& m, float radius, float y, bool up) {
    Revolve(m, up ? std::vector<ProfilePoint>{{radius, y, {0, 1}}, {0, y, {0, 1}}}
                  : std::vector<ProfilePoint>{{0, y, {0, -1}}, {radius, y, {0, -1}}});
}

// Points of a half ellipse (`radius` across, `height` up or down) centred at height cy, from the
// equator towards a pole.
void Cap(std::vector<ProfilePoint>& out, float radius, float height, float cy, bool top) {
    for (int i = 0; i <= kRings / 2; ++i) {
        const float t = glm::half_pi<float>() * static_cast<float>(i) / (0.5f * static_cast<float>(kRings));
        const bool pole = i == kRings / 2;  // exactly on the axis, so no sliver faces the wrong way
        const float c = pole ? 0.0f : std::cos(t),
                    s = pole ? (top ? 1.0f : -1.0f) : (top ? std::sin(t) : -std::sin(t));
        out.push_back({radius * c, cy + s * height, glm::normalize(glm::vec2(c / radius, s / height))});
    }
}

// Bottom pole, equator (a middle of `middle` metres), top pole.
std::vector<ProfilePoint> RoundProfile(float radius, float capHeight, float middle) {
    std::vector<ProfilePoint> profile;
    Cap(profile, radius, capHeight, -middle / 2, false);
    std::reverse(profile.begin(), profile.end());
    std::vector<ProfilePoint> top;
    Cap(top, radius, capHeight, middle / 2, true);
    profile.insert(profile.end(), top.begin() + (middle > 0 ? 0 : 1), top.end());
    return profile;
}

MeshData Sphere() {
    MeshData m;
    Revolve(m, RoundProfile(0.5f, 0.5f, 0.0f));
    return m;
}

// Within the unit cube: a half-metre middle between two caps a quarter metre high, so the shape
// reads as a capsule however it is scaled.
MeshData Capsule() {
    MeshData m;
    Revolve(m, RoundProfile(0.5f, 0.25f, 0.5f));
    return m;
}

MeshData Cylinder() {
    MeshData m;
    Revolve(m, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}});
    Disc(m, 0.5f, 0.5f, true);
    Disc(m, 0.5f, -0.5f, false);
    return m;
}

MeshData Cone() {
    MeshData m;
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));  // slope of a 0.5 m radius over 1 m
    Revolve(m, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}});
    Disc(m, 0.5f, -0.5f, false);
    return m;
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh mesh) {
    static const std::array<MeshData, 6> meshes = {Box(), Sphere(), Capsule(), Cylinder(), Cone(), Plane()};
    return meshes.at(static_cast<std::size_t>(mesh));
}

}  // namespace engine
