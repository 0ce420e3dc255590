#pragma once
// A moving piece of the level: Move runs every frame while it is active.
#include "engine/core/Component.h"

class Obstacle : public engine::Component {
public:
    bool _active = true;

    void OnFrame() override {
        if (_active) Move();
    }

protected:
    virtual void Move() = 0;
};
