#pragma once
// The trigger volume of a flask: it reports only colliders whose object carries a FlaskChecker.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

class FlaskTrigger : public engine::Component {
public:
    engine::BoundEvent<> OnEnter;

    void OnTriggerEnter(engine::Collider& other) override;
};
