#pragma once
// A hiding spot's trigger volume: a collider of a hider entering it is one reason for that hider
// to hide, its leaving ends that reason. Every enter is matched by one exit (also when either side
// is deactivated or destroyed), so a hider with several colliders comes out when the last leaves.
#include "engine/core/Component.h"

class HidePlace : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
