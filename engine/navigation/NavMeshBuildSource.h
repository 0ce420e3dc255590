#pragma once
// Static geometry handed to the nav-mesh baker: triangles with a NavArea each, plus box volumes that
// mark an area on the baked surface (a mud patch, a no-go zone).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "engine/navigation/NavArea.h"

namespace engine {

// A box (centre, full size, rotation) that marks `area` on every walkable surface inside it.
// NavArea::NotWalkable cuts the surface out.
struct NavMeshVolume {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1, 0, 0, 0};
    int area = NavArea::Walkable;
};

class NavMeshBuildSource {
public:
    // Each triangle (a, b, c) faces along (b - a) x (c - a), out of the solid. Faces of a
    // walkable area that are not steeper than the agent's slope limit become walkable surface;
    // everything else is an obstacle.
    void AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices, int area);
    // A solid box: its top is walkable (for a walkable area), its sides and bottom are obstacles.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation, int area);
    void AddVolume(const NavMeshVolume& volume) { volumes_.push_back(volume); }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<int>& TriangleAreas() const { return areas_; }
    const std::vector<NavMeshVolume>& Volumes() const { return volumes_; }
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    bool Empty() const { return areas_.empty(); }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<int> areas_;
    std::vector<NavMeshVolume> volumes_;
};

}  // namespace engine
