#pragma once
// Spins an object about its own up axis, `_rotationSpeed` degrees a second of game time (a
// negative speed spins the other way; at time scale 0 it stands still).
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class Rotator : public engine::Component {
public:
    engine::Ref<engine::Entity> _rotation;
    float _rotationSpeed = 90.0f;

    void OnFrame() override;
};
