/*
 * Copies a line's points into world space and closes the loop when asked.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> out;
    out.reserve(positions.size() + 1);
    for (const glm::vec3& p : positions) out.push_back(useWorldSpace ? p : Transform().TransformPoint(p));
    // With two points, closing would just retrace their single segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

}  // namespace engine
