/*
 * Scales the rate by frame time: 30 over 0.1 s turns 3 degrees.
 */
#include "game/mechanics/RotationPlatform.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

void RotationPlatform::Move() {
    Transform().Rotate({0.0f, RotationSpeed() * engine::Time::DeltaTime(), 0.0f});
}
