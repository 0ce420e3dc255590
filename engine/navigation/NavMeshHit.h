#pragma once
// A point found on a nav mesh by sampling or by a ray along the mesh.
#include <glm/glm.hpp>

namespace engine {

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // raycast: the normal of the boundary edge that stopped the ray
    float distance = 0;      // sampling: straight-line distance from the query point; raycast: from the start
    int area = -1;           // area of the polygon at `position`
};

}  // namespace engine
