/*
 * Turns the readings of an action's bound controls into phase changes and callbacks. Evaluate
 * reads the units through ReadAll, then either compares each control with its last reading
 * (pass-through) or lets the strongest one drive the phase from Waiting through Started and
 * Performed to Canceled and back. Callbacks may disable or re-enable the action while they run, so
 * the result of Raise must be checked before the phase is touched again. Enable has to come first,
 * since Evaluate ignores a disabled action.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputDevices.h"

namespace engine {
namespace {

// The zero keeps the shape of v: a vector gives (0, 0), anything else a scalar 0.
InputValue ZeroLike(const InputValue& v) {
    return v.IsVector() ? InputValue::Vector({}) : InputValue::Scalar(0.0f);
}

// The value of a 2D-vector composite from its parts' largest magnitudes.
glm::vec2 CombineParts(Vector2CompositeMode mode, float up, float down, float left, float right) {
    // The parts are by-value copies, so rounding them to 0 or 1 leaves the caller's array alone.
    // Analog skips this and keeps partial presses.
    if (mode != Vector2CompositeMode::Analog) {
        for (float* part : {&up, &down, &left, &right}) *part = *part >= kButtonPressPoint ? 1.0f : 0.0f;
    }
    // Opposite parts cancel. Up and right at 1 give (1, 1), which DigitalNormalized shortens to
    // about (0.71, 0.71); the zero check avoids dividing by a length of 0.
    glm::vec2 v(right - left, up - down);
    if (mode == Vector2CompositeMode::DigitalNormalized && v != glm::vec2(0.0f)) v = glm::normalize(v);
    return v;
}

}  // namespace

// A composite comes before its parts. The pointers lead into the map's own binding list, so they
// hold only while that list is unchanged.
std::vector<const InputBinding*> InputAction::Bindings() const {
    std::vector<const InputBinding*> out;
    const auto& all = map_.Bindings();
    for (const Unit& u : units_) {
        out.push_back(&all[u.binding]);
        for (int p : u.parts) out.push_back(&all[p]);
    }
    return out;
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    blocked_ = false;
    value_ = InputValue();
    lastValues_.clear();
    map_.Asset().AttachDevices();
    // Without an initial state check, what the controls read as of now is the baseline that later
    // frames are compared with.
    const InputDevices* devices = map_.Asset().Devices();
    if (initialStateCheck_ || !devices) return;
    TakeBaseline(*devices);
}

// Pass-through keeps a reading per control, so the next evaluation raises only those that changed.
// Other types keep just the strongest reading and are blocked if it is above zero, so a key
// already held when the action is enabled does not start it.
void InputAction::TakeBaseline(const InputDevices& devices) {
    auto values = ReadAll(devices);
    if (type_ == InputActionType::PassThrough) {
        lastValues_ = std::move(values);
    } else {
        blockedValue_ = Strongest(values);
        blocked_ = blockedValue_.Magnitude() > 0.0f;
    }
}

std::vector<std::vector<InputValue>> InputAction::ReadAll(const InputDevices& devices) const {
    std::vector<std::vector<InputValue>> values(units_.size());
    for (std::size_t i = 0; i < units_.size(); ++i) ReadUnit(units_[i], devices, values[i]);
    return values;
}

InputValue InputAction::Strongest(const std::vector<std::vector<InputValue>>& values) {
    // The control with the largest magnitude drives the action; the first one wins a tie.
    InputValue best;
    for (const auto& unit : values)
        for (const InputValue& v : unit)
            if (v.Magnitude() > best.Magnitude()) best = v;
    return best;
}

void InputAction::Disable() {
    if (!enabled_) return;
    const auto keep = map_.Asset().weak_from_this().lock();  // a cancel callback may let go of the asset
    // Cleared before the callback runs, so a nested Disable returns at once and a nested Enable
    // takes effect.
    enabled_ = false;
    if (InProgress()) {
        value_ = ZeroLike(value_);
        phase_ = InputActionPhase::Canceled;
        canceled_.Raise(InputActionContext(this, phase_, value_, time_));
    }
    if (!enabled_) {  // unless a cancel callback enabled it again
        phase_ = InputActionPhase::Disabled;
        value_ = InputValue();
    }
}

// A callback that disables and re-enables the action leaves the phase at Waiting, so the result
// compares the phase as well; enabled_ alone would miss that case.
bool InputAction::Raise(InputActionPhase phase) {
    phase_ = phase;
    const InputActionContext context(this, phase, value_, time_);
    switch (phase) {
        case InputActionPhase::Started:
            started_.Raise(context);
            break;
        case InputActionPhase::Performed:
            performed_.Raise(context);
            break;
        case InputActionPhase::Canceled:
            canceled_.Raise(context);
            break;
        default:
            break;
    }
    // A callback that disabled the action (and perhaps enabled it again) ends this evaluation.
    return enabled_ && phase_ == phase;
}

// A plain binding appends one value per reading, or none if the mask refuses it. A composite
// appends exactly one vector, even when the mask refuses all its parts.
void InputAction::ReadBinding(const Unit& unit, const InputDevices& devices,
                              std::vector<InputValue>& out) const {
    const auto& bindings = map_.Bindings();
    const auto& mask = map_.Asset().BindingMask();
    const InputBinding& b = bindings[unit.binding];
    std::vector<InputValue> raw;
    if (!b.isComposite) {
        if (!b.Admits(mask)) return;
        for (const InputControl& c : b.controls) c.Read(devices, raw);
        for (const InputValue& v : raw) out.push_back(ApplyProcessors(b.processorList, v));
        return;
    }
    float parts[5] = {0, 0, 0, 0, 0};  // by InputCompositePart
    for (int index : unit.parts) {
        const InputBinding& part = bindings[index];
        if (!part.Admits(mask)) continue;
        raw.clear();
        for (const InputControl& c : part.controls) c.Read(devices, raw);
        float& slot = parts[static_cast<int>(part.part)];
        // The largest magnitude counts, not the sum: two keys on one part, both at 1, still give
        // 1.
        for (const InputValue& v : raw)
            slot = std::max(slot, ApplyProcessors(part.processorList, v).Magnitude());
    }
    using P = InputCompositePart;
    const glm::vec2 v = CombineParts(b.compositeMode, parts[int(P::Up)], parts[int(P::Down)],
                                     parts[int(P::Left)], parts[int(P::Right)]);
    out.push_back(ApplyProcessors(b.processorList, InputValue::Vector(v)));
}

void InputAction::ReadUnit(const Unit& unit, const InputDevices& devices,
                           std::vector<InputValue>& out) const {
    // Values already in out are skipped, so the action's processors, which run after the binding's
    // own, are not applied to them twice.
    const std::size_t first = out.size();
    ReadBinding(unit, devices, out);
    for (std::size_t i = first; i < out.size(); ++i) out[i] = ApplyProcessors(processors_, out[i]);
}

void InputAction::Evaluate(const InputDevices& devices) {
    if (!enabled_) return;
    time_ = devices.Now();
    const auto values = ReadAll(devices);
    if (type_ == InputActionType::PassThrough) {
        EvaluatePassThrough(values);
        return;
    }
    const InputValue best = Strongest(values);
    // A blocked button must first fall below the release point. A value action waits only for a
    // different reading: a stick held at (0, 1) on enabling stays silent until it reads, say, (0,
    // 0.9), and then starts in that same evaluation.
    if (blocked_) {
        const bool over = type_ == InputActionType::Button ? best.Magnitude() < kButtonReleasePoint
                                                           : best.Raw() != blockedValue_.Raw();
        if (!over) return;
        blocked_ = false;
    }
    if (type_ == InputActionType::Button)
        EvaluateButton(best);
    else
        EvaluateValue(best);
}

void InputAction::EvaluateValue(const InputValue& best) {
    const bool actuated = best.Magnitude() > 0.0f;
    if (phase_ == InputActionPhase::Waiting) {
        if (!actuated) return;
        value_ = best;
        // Both phases are raised in one evaluation, unless a Started callback disabled the action.
        if (Raise(InputActionPhase::Started)) Raise(InputActionPhase::Performed);
    } else if (phase_ == InputActionPhase::Performed) {
        if (!actuated) {
            value_ = ZeroLike(best);
            // Set only if the callbacks left the action alone; otherwise this would overwrite the
            // Disabled phase of an action they switched off.
            if (Raise(InputActionPhase::Canceled)) phase_ = InputActionPhase::Waiting;
        } else if (best.Raw() != value_.Raw()) {
            value_ = best;
            Raise(InputActionPhase::Performed);
        }
    }
}

// Unlike a value action, a held button raises Performed once per press; later changes only update
// value_.
void InputAction::EvaluateButton(const InputValue& best) {
    const float magnitude = best.Magnitude();
    if (phase_ == InputActionPhase::Waiting) {
        if (magnitude < kButtonPressPoint) return;
        value_ = best;
        if (Raise(InputActionPhase::Started)) Raise(InputActionPhase::Performed);
    } else if (phase_ == InputActionPhase::Performed) {
        if (magnitude < kButtonReleasePoint) {
            value_ = ZeroLike(best);
            if (Raise(InputActionPhase::Canceled)) phase_ = InputActionPhase::Waiting;
        } else {
            value_ = best;  // an analog button between the two points reads as it is
        }
    }
}

void InputAction::EvaluatePassThrough(const std::vector<std::vector<InputValue>>& values) {
    // Entries that stay keep their last reading, while added ones start from a default InputValue.
    lastValues_.resize(values.size());
    for (std::size_t u = 0; u < values.size(); ++u) {
        auto& last = lastValues_[u];
        last.resize(values[u].size(), InputValue());
        for (std::size_t i = 0; i < values[u].size(); ++i) {
            const InputValue& v = values[u][i];
            const bool changed = v.Raw() != last[i].Raw();
            last[i] = v;
            if (!changed) continue;
            value_ = v;
            // Enable clears or replaces lastValues_, so after a callback has re-enabled the
            // action, last may refer to a destroyed element and the loops must stop here.
            if (!Raise(InputActionPhase::Performed)) return;
        }
    }
}

}  // namespace engine
