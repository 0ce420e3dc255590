#pragma once
// A key's trigger volume: a collider tagged "Player" entering it raises OnEnter, then OnEnterAction
// with the player that owns the touching avatar (the state authority of the network object on the
// collider or its nearest parent that has one). Any collider leaving raises OnExit.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/wire/PlayerRef.h"

namespace engine {
class Collider;
}

class OnlineTrigger : public engine::Component {
public:
    engine::BoundEvent<> OnEnter;
    engine::BoundEvent<> OnExit;
    engine::Event<engine::PlayerRef> OnEnterAction;

    // Deactivates this trigger's own entity (templates bind it to an event).
    void DeactivateTrigger();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The owner of the avatar a collider belongs to: the state authority of the network object on the
// collider's entity or its nearest parent that has one; none when no parent is networked.
engine::PlayerRef OwnerOfCollider(const engine::Collider& collider);
