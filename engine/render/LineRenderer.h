#pragma once
// A polyline drawn as a flat band of `width` metres that turns to face the camera (aims, paths,
// the monster's sight lines). Points are in world space, or in the entity's space when
// useWorldSpace is off; with `loop` the last point joins the first.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float width = 0.05f;
    Color color{1.0f};

    // The points in world space, the loop's closing point included.
    std::vector<glm::vec3> WorldPoints() const;
};

}  // namespace engine
