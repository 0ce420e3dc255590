#pragma once
// What an action's started, performed and canceled callbacks receive.
#include "engine/core/Object.h"
#include "engine/input/InputValue.h"

namespace engine {

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputActionContext {
public:
    InputActionContext(InputAction* action, InputActionPhase phase, InputValue value, double time)
        : action_(action), phase_(phase), value_(value), time_(time) {}

    // The action; empty once it is gone (a context kept past its callback).
    InputAction* Action() const { return action_.Get(); }
    InputActionPhase Phase() const { return phase_; }
    bool Started() const { return phase_ == InputActionPhase::Started; }
    bool Performed() const { return phase_ == InputActionPhase::Performed; }
    bool Canceled() const { return phase_ == InputActionPhase::Canceled; }
    // Real time of the frame, in seconds.
    double Time() const { return time_; }

    // float, bool or glm::vec2 (see InputValue::Get); zero when canceled.
    template <class T>
    T ReadValue() const {
        return value_.Get<T>();
    }
    bool ReadValueAsButton() const { return value_.IsPressed(); }
    const InputValue& Value() const { return value_; }

private:
    Ref<InputAction> action_;
    InputActionPhase phase_;
    InputValue value_;
    double time_;
};

}  // namespace engine
