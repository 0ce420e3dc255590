#pragma once
// An action of an action map: its bindings' controls turned into one value and a phase.
//
// Types and phases (evaluated once per frame, see InputDevices.h):
//   Value        the binding (or composite) whose value has the largest magnitude drives it. Started
//                and then Performed in the frame it becomes non-zero, Performed again in each
//                frame its value changes, Canceled (with a zero value) in the frame it returns to
//                zero.
//   Button       Started and then Performed in the frame its magnitude reaches the press point
//                (0.5), Canceled when it falls below the release point (0.375). Nothing in between.
//   PassThrough  no start or cancel: Performed whenever any one binding's value changes (also to
//                zero), once per changed binding and device, with that binding's value.
// Disabling an action that is started or performed cancels it. Without "initialStateCheck", a
// control already actuated (as of the last frame) when the action is enabled is ignored until it is
// released (Button) or until its value changes (Value, PassThrough); with it, the first frame after
// enabling reports it.
//
// ReadValue<T>() (float, bool, glm::vec2) is the current value while the action is started or
// performed, and zero otherwise; PassThrough actions keep the value of their last change.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputActionContext.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputActionMap;
class InputDevices;

enum class InputActionType { Value, Button, PassThrough };

class InputAction final : public Object {
public:
    using Callback = Event<const InputActionContext&>;

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionType Type() const { return type_; }
    const std::string& ExpectedControlType() const { return expectedControlType_; }
    bool InitialStateCheck() const { return initialStateCheck_; }
    InputActionMap& ActionMap() const { return map_; }
    // This action's bindings in description order, composites followed by their parts.
    std::vector<const InputBinding*> Bindings() const;

    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }
    InputActionPhase Phase() const { return phase_; }
    bool InProgress() const {
        return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    }

    template <class T>
    T ReadValue() const {
        return value_.Get<T>();
    }
    bool IsPressed() const { return InProgress() && value_.IsPressed(); }

    Callback& OnStarted() { return started_; }
    Callback& OnPerformed() { return performed_; }
    Callback& OnCanceled() { return canceled_; }

private:
    friend class InputActionAsset;
    friend class InputDescriptionReader;
    friend class InputActionMap;

    // A plain binding, or a composite with the indices of its parts (into the map's bindings).
    struct Unit {
        int binding;
        std::vector<int> parts;
    };

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, bool initialStateCheck)
        : map_(map),
          name_(std::move(name)),
          id_(std::move(id)),
          type_(type),
          expectedControlType_(std::move(expectedControlType)),
          initialStateCheck_(initialStateCheck) {}

    void Evaluate(const InputDevices& devices);
    // What the controls read now is the baseline later frames are compared with: a held button
    // or value acts only once released or changed.
    void TakeBaseline(const InputDevices& devices);
    std::vector<std::vector<InputValue>> ReadAll(const InputDevices& devices) const;
    static InputValue Strongest(const std::vector<std::vector<InputValue>>& values);
    // This frame's values of one unit: one per device a plain binding reads, one for a composite;
    // ReadUnit adds the action's own processors to what ReadBinding gives.
    void ReadUnit(const Unit& unit, const InputDevices& devices, std::vector<InputValue>& out) const;
    void ReadBinding(const Unit& unit, const InputDevices& devices, std::vector<InputValue>& out) const;
    void EvaluateValue(const InputValue& best);
    void EvaluateButton(const InputValue& best);
    void EvaluatePassThrough(const std::vector<std::vector<InputValue>>& values);
    // Raises the phase's callback with the current value; false when a callback disabled the action.
    bool Raise(InputActionPhase phase);

    InputActionMap& map_;
    std::string name_, id_;
    InputActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    std::vector<Unit> units_;
    std::vector<InputProcessor> processors_;  // applied after each binding's own

    bool enabled_ = false;
    bool blocked_ = false;  // an actuation from before Enable, ignored until released or changed
    InputValue blockedValue_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    double time_ = 0;
    std::vector<std::vector<InputValue>> lastValues_;  // PassThrough: per unit and device
    Callback started_, performed_, canceled_;
};

}  // namespace engine
