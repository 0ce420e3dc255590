#pragma once
// A flask of the level: taken through its FlaskTrigger, it adds one to the level's flask counter.
// A flask is taken once: two colliders that reach it in the same step add one flask, not two.
// Hiding a taken flask is left to the listeners of OnTake set in its template.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class CurrencyCounter;
class FlaskTrigger;

class Flask : public engine::Component {
public:
    engine::Ref<FlaskTrigger> _trigger;  // set in the template
    engine::BoundEvent<> OnTake;

    // Keeps the counter (it may be empty: the flask is then taken without counting) and listens to
    // the trigger. A second Construct replaces the first.
    void Construct(std::shared_ptr<CurrencyCounter> flaskCounter);
    void Take();
    bool IsTaken() const { return taken_; }

private:
    std::shared_ptr<CurrencyCounter> _flaskCounter;
    engine::Ref<FlaskTrigger> listened_;
    engine::SubscriptionId listener_ = 0;
    bool taken_ = false;
};
