#pragma once
// A platform that turns about its own up axis at `_rotationSpeed` degrees a second (game time).
#include "game/mechanics/Obstacle.h"

class RotationPlatform : public Obstacle {
public:
    float _rotationSpeed = 30.0f;

    float RotationSpeed() const { return _rotationSpeed; }

protected:
    void Move() override;
};
