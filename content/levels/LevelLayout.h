#pragma once
// A level's layout as a designer writes it (the JSON format is described in LevelLayoutLoader.h):
// static geometry, the nav-mesh agent types and areas, named point lists, volumes and links.
// Positions are world metres, rotations Euler angles in degrees (engine order: roll, pitch, yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/navigation/NavMeshSettings.h"

struct LayoutPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::quat Rotation() const;
};

enum class LayoutShape { Box, Ramp, Mesh };

// One piece of static geometry. A box is centred on its position with edge lengths `size`; a ramp
// fills the same box as a wedge rising from its -z end (height 0) to its +z end (height size.y);
// a mesh gives its own triangles in the entry's local space.
struct LayoutGeometry {
    std::string name;
    LayoutShape shape = LayoutShape::Box;
    LayoutPose pose;
    glm::vec3 size{1.0f};
    int layer = 0;
    bool walkable = true;  // false: an obstacle for navigation whatever its slope
    int area = 0;          // the nav area of its walkable faces
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();  // keys the loader does not know

    // Ramp and mesh triangles in the entry's local space, facing out of the solid (empty for a box).
    void LocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;
};

// A box volume of some kind ("hide", "sound", "navArea", ...) for the level builders; a "navArea"
// volume marks `area` on the nav mesh. Keys the loader does not know are kept in `fields`.
struct LayoutVolume {
    std::string name;
    std::string kind;
    LayoutPose pose;
    glm::vec3 size{1.0f};
    int area = -1;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

struct LayoutLink {
    std::string name;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float width = 0;
    bool bidirectional = true;
    int area = 0;
    float costModifier = -1;  // negative: the cost of its area
    bool enabled = true;
    int agentType = -1;  // -1: every agent type
};

struct LayoutArea {
    int id = 0;
    std::string name;
    float cost = 1;
};

struct LevelLayout {
    std::string name;
    std::string file;  // where it was read from, for messages
    std::vector<engine::NavMeshSettings> agents;
    std::vector<LayoutArea> areas;
    std::vector<LayoutGeometry> geometry;
    std::vector<std::pair<std::string, std::vector<LayoutPose>>> points;  // in file order
    std::vector<LayoutVolume> volumes;
    std::vector<LayoutLink> links;
    // Top-level keys the loader does not know (a level builder's own settings, such as its match).
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    // The named point list; empty when the layout has none of that name.
    const std::vector<LayoutPose>& Points(std::string_view list) const;
    std::vector<const LayoutVolume*> VolumesOfKind(std::string_view kind) const;
};
