#pragma once
// A level's layout as a designer writes it (the JSON format is described in LevelLayoutLoader.h):
// static geometry, the nav-mesh agent types and areas, named point lists, volumes and links, and
// what the level scenes build beyond them: the match values, the colours things are drawn in, the
// volumes' mechanics, the platforms and the links whose cost changes.
// Positions are world metres, rotations Euler angles in degrees (engine order: roll, pitch, yaw).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/navigation/NavMeshSettings.h"
#include "game/audio/SoundType.h"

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
    std::optional<glm::vec4> color;  // what it is drawn with (opaque); left undrawn without

    // Ramp and mesh triangles in the entry's local space, facing out of the solid (empty for a box).
    void LocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;
};

// A box volume of some kind ("hide", "sound", "navArea", ...) for the level builders; a "navArea"
// volume marks `area` on the nav mesh, a "sound" volume makes `sound`, a "trampoline" throws
// characters `jumpHeight` metres up (the trampoline's own default without one).
struct LayoutVolume {
    std::string name;
    std::string kind;
    LayoutPose pose;
    glm::vec3 size{1.0f};
    int area = -1;
    std::optional<glm::vec4> color;
    std::optional<SoundType> sound;
    std::optional<float> jumpHeight;
};

// A solid box that travels its waypoints (`moving`) or turns about its up axis.
struct LayoutPlatform {
    std::string name;
    bool moving = false;
    LayoutPose pose;
    glm::vec3 size{1.0f};
    std::optional<glm::vec4> color;
    std::vector<glm::vec3> waypoints;  // moving: one or more
    float speed = 1;                   // moving: metres a second
    float delay = 1;                   // moving: seconds of waiting at each waypoint
    float rotationSpeed = 30;          // turning: degrees a second
};

// The match values of a map.
struct MatchSettings {
    int keysesCount = 0;
    int flaskCount = 0;
    int peopleCount = 1;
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
    std::optional<MatchSettings> match;
    std::vector<LayoutPlatform> platforms;
    std::vector<std::string> costChangers;  // names of links whose cost changes

    // The named point list; empty when the layout has none of that name.
    const std::vector<LayoutPose>& Points(std::string_view list) const;
    std::vector<const LayoutVolume*> VolumesOfKind(std::string_view kind) const;
};
