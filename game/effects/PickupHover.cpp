/*
 * Computes each bob from the rest position taken at the first frame, not from the last one, so
 * errors never add up.
 */
#include "game/effects/PickupHover.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"

void PickupHover::OnFirstFrame() {
    base_ = Transform().LocalPosition();
    const glm::vec3 at = Transform().Position();
    phase_ = at.x * 0.7f + at.z * 0.3f;
}

void PickupHover::OnFrame() {
    const float dt = GetWorld().GetTime().deltaTime;
    if (dt <= 0.0f) return;
    clock_ += dt;
    glm::vec3 angles = Transform().LocalEulerAngles();
    angles.y += kDegreesPerSecond * dt;
    Transform().SetLocalEulerAngles(angles);
    // With phase 0, a quarter period (0.4 s) gives a wave of 1, 0.08 above the base.
    const float wave = std::sin(phase_ + clock_ * 6.2831853f / kBobSeconds);
    Transform().SetLocalPosition(base_ + glm::vec3(0.0f, kBobHeight * wave, 0.0f));
}
