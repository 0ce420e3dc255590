#pragma once
// A flask's trigger volume: a collider whose own entity carries a FlaskChecker entering it raises
// OnEnterAction with the owner of the touching avatar (as OnlineTrigger finds it), then OnEnter.
// Any other collider raises nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/wire/PlayerRef.h"

namespace engine {
class Collider;
}

class OnlineFlaskTrigger : public engine::Component {
public:
    engine::BoundEvent<> OnEnter;
    engine::Event<engine::PlayerRef> OnEnterAction;

    void OnTriggerEnter(engine::Collider& other) override;
};
