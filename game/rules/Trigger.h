#pragma once
// A trigger volume that reports every collider entering it (no filter), with whether the collider
// belongs to the player's character. Keys count through it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Trigger : public engine::Component {
public:
    engine::BoundEvent<> OnEnter;
    engine::BoundEvent<> OnExit;
    // isPlayer: the entering collider's entity has the tag "Player".
    engine::Event<bool> OnEnterAction;

    // Deactivates this trigger's own entity.
    void DeactivateTrigger();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
