#pragma once
// The sun of a scene: light from one direction (the entity's +Z) in a colour and intensity, plus
// the ambient light that fills the shadows. The renderer uses the most recently activated one
// that is still active; without any it lights from above and in front at a neutral level.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.52f, 0.55f, 0.62f, 1.0f};

    static DirectionalLight* Main();
    // Which way the light travels (unit length).
    glm::vec3 Direction() const;

    void OnActivate() override;
    void OnDeactivate() override;
};

// What the renderer lights a frame with: the main light's values, or the defaults.
struct Lighting {
    glm::vec3 direction;  // travel direction, unit length
    glm::vec3 color;      // colour times intensity
    glm::vec3 ambient;
};
Lighting CurrentLighting();

}  // namespace engine
