#pragma once
// Turns a part of a networked object about its own local up axis every network tick, so every peer
// sees it at the same angle for the same tick.
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"

class OnlineRotator : public engine::NetworkBehaviour {
public:
    engine::Ref<engine::Entity> _rotation;  // the part to turn, set in the template
    float _rotationSpeed = 90.0f;           // degrees per second

    void OnNetworkTick() override;
};
