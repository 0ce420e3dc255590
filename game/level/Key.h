#pragma once
// A key of the level. Its trigger reports every collider that enters; the first one counts the key
// into the level's key counter (as the player's own when the collider is the player's), plays the
// pick-up sound and raises OnKeyFound then OnFound. A key counts once: later entries, even a second
// collider in the same physics step, change nothing, so the match never counts a key twice.
// Hiding a found key is left to the listeners set in its template.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Counter;
class Trigger;

class Key : public engine::Component {
public:
    engine::Ref<Trigger> _trigger;  // set in the template
    engine::BoundEvent<> OnKeyFound;
    engine::Event<Key&> OnFound;

    // Keeps the counter and listens to the trigger. A second Construct replaces the first.
    void Construct(std::shared_ptr<Counter> keyCounter);
    bool IsFound() const { return found_; }

private:
    void PickUp(bool isPlayer);

    std::shared_ptr<Counter> _keyCounter;
    engine::Ref<Trigger> listened_;
    engine::SubscriptionId listener_ = 0;
    bool found_ = false;
};
