/*
 * Builds an animator's data through chainable calls and looks its states up by name. The Add
 * methods append to plain lists without checking names, so a transition may refer to a state that
 * is added later.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    // The values are matched by position to AnimatorParameter's fields (name, type, float, int,
    // bool), here and in the three methods below, so reordering that struct would break them.
    return AddParameter({std::move(name), AnimatorParameterType::Float, value, 0, false});
}
AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    return AddParameter({std::move(name), AnimatorParameterType::Int, 0.0f, value, false});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    return AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, value});
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false});
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}
AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

// Of several states with one name, the first added wins. The pointer leads into states_, so a
// later AddState may invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    // The name is resolved here, not when it was set: with states Idle and Run and a default of
    // "Jump", the result is Idle.
    if (const AnimatorState* s = FindState(defaultState_)) return s;
    return states_.empty() ? nullptr : &states_.front();
}

}  // namespace engine
