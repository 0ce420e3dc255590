#pragma once
// Turns a pick-up's model slowly and bobs it, so keys, flasks and booster crystals catch the eye
// from afar. It sits on the model, never on the pick-up's root: only the model moves, the trigger
// volume stays where the level put it. Scaled time, so a paused game holds them still; the phase
// comes from the position, so a row of keys does not bob in step.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class PickupHover final : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 60.0f;
    static constexpr float kBobHeight = 0.08f;  // metres either way
    static constexpr float kBobSeconds = 1.6f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    glm::vec3 base_{0.0f};
    float phase_ = 0.0f;
    float clock_ = 0.0f;
};
