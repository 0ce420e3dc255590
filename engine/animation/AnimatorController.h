#pragma once
// What an animator plays: its parameters, its named states (each with a clip) and the transitions
// between them. Controllers are shared data; an Animator keeps the running values.
//
// RuntimeAnimatorController is what an animator holds: a controller itself, or an override
// controller that plays the same states with some clips replaced (AnimatorOverrideController.h).
//
// Transitions are checked in the order they were added, once per animator update, before the clip
// advances; the first whose conditions all hold (and, with an exit time, whose state has reached
// that share of its clip) switches at once to its target state from the start. Triggers used by
// the transition are then reset. A transition from any state ("" as from) never re-enters its
// target while the animator is already in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state then only counts time
    float speed = 1.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // If/IfNot for bools and triggers
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // share of the clip's length
};

class AnimatorController;

class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    // The controller whose states and parameters are played.
    virtual std::shared_ptr<const AnimatorController> BaseController() const = 0;
    // The clip played for one of the base controller's states.
    virtual std::shared_ptr<const AnimationClip> ClipFor(const AnimatorState& state) const = 0;
};

class AnimatorController final : public RuntimeAnimatorController,
                                 public std::enable_shared_from_this<AnimatorController> {
public:
    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddTrigger(std::string name);
    // The first state added is the default state unless SetDefaultState names another.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorController& AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* DefaultState() const;

    std::shared_ptr<const AnimatorController> BaseController() const override { return shared_from_this(); }
    std::shared_ptr<const AnimationClip> ClipFor(const AnimatorState& state) const override {
        return state.clip;
    }

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

}  // namespace engine
