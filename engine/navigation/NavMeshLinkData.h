#pragma once
// An off-mesh link: a connection between two points on the nav mesh that agents may take (a jump
// across a gap, a drop from a ledge). Each link gets an area of its own inside the mesh, so its cost
// and whether it is enabled change at run time without a re-bake.
#include <glm/glm.hpp>

namespace engine {

struct NavMeshLinkData {
    glm::vec3 start{0.0f};  // world space
    glm::vec3 end{0.0f};
    // Endpoints connect to the mesh within max(width / 2, agent radius) plus two cells.
    float width = 0;
    bool bidirectional = true;
    int area = 0;  // NavArea id: decides the mask bit and, unless costModifier is set, the cost
    // Cost per metre of the link; negative: the cost of its area.
    float costModifier = -1;
    bool enabled = true;
    int agentTypeId = -1;  // -1: every agent type

    bool SameShape(const NavMeshLinkData& o) const {
        return start == o.start && end == o.end && width == o.width && bidirectional == o.bidirectional &&
               agentTypeId == o.agentTypeId;
    }
};

}  // namespace engine
