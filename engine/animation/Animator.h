#pragma once
// Plays an animator controller on an entity: keeps its parameter values, the current state and the
// time in it, applies the state's clip curves and raises its clip events.
//
// The engine's animation system advances every active, enabled animator once per frame in the
// Animation phase (after routines and task continuations, World.h), by the frame's scaled time, or
// by real time with updateMode UnscaledTime (so an overlay still animates at time scale 0), times
// speed and the state's speed. Each update: transitions are checked (AnimatorController.h), the
// time advances, the clip's curves are applied at the new time, then the events passed are raised
// in time order: on entering a state its events at time 0 count too, a looping clip raises its
// events on every loop, a clip that does not loop stops at its end and raises nothing after it.
// If a listener changes the state, the rest of the old state's events are not raised.
//
// Clip events reach listeners by function name: ClipEvent("Loading") is a BoundEvent whose content
// listeners scenes and templates set, and to which code adds its own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;

    // Installs a controller. Parameters keep their values where the new controller has a parameter
    // of the same name and type; the current state and its time are kept when the new base
    // controller has a state of that name (an override swaps clips in place), else the default
    // state starts.
    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    const std::shared_ptr<const RuntimeAnimatorController>& Controller() const { return controller_; }
    // The plain controller under any override (empty without a controller).
    std::shared_ptr<const AnimatorController> EffectiveController() const;

    // ---- parameters (by name or by StringToHash of the name) ----
    // A parameter that does not exist, or has another type, is reported with a warning and left alone.
    static int StringToHash(std::string_view name);
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    // A trigger stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);

    // ---- states ----
    bool HasState(std::string_view name) const;
    // Plays the state; when it is already the current state it goes on where it is. An unknown
    // state is reported with a warning and nothing changes.
    void Play(std::string_view state);
    // Plays the state from `normalizedTime` (a share of its clip's length), restarting it if needed.
    void Play(std::string_view state, float normalizedTime);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return current_ && CurrentStateName() == name; }
    float StateTime() const { return time_; }  // seconds since the state started
    // Time over the clip's length (past 1 when a looping clip has looped); 0 without a clip length.
    float NormalizedTime() const;
    // The clip the current state plays (after overrides), or empty.
    std::shared_ptr<const AnimationClip> CurrentClip() const { return clip_; }

    BoundEvent<const AnimationEvent&>& ClipEvent(std::string_view function);

    // Advances by deltaTime seconds (already scaled as the caller wants). The animation system calls
    // it each frame; tests may call it directly.
    void Update(float deltaTime);
    // One frame of the animation system: Update by this frame's time per updateMode.
    void AdvanceFrame();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Value {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // `name` is empty when the caller gave a hash.
    Value* Find(int hash, AnimatorParameterType type, std::string_view name);
    const Value* Find(int hash, AnimatorParameterType type, std::string_view name) const;
    template <class T>
    void Write(int hash, std::string_view name, AnimatorParameterType type, T Value::*field, T value);
    template <class T>
    T Read(int hash, std::string_view name, AnimatorParameterType type, T Value::*field) const;
    void Enter(const AnimatorState& state, float time);
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransition();
    void RaiseEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    std::shared_ptr<const AnimatorController> base_;
    std::vector<Value> values_;
    const AnimatorState* current_ = nullptr;  // points into base_, which this animator keeps alive
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    bool fresh_ = false;         // the state has not been advanced yet: its events at its start time are due
    std::uint64_t entered_ = 0;  // counts state entries, so a listener's Play stops the old events
    std::map<std::string, std::unique_ptr<BoundEvent<const AnimationEvent&>>, std::less<>> events_;
};

}  // namespace engine
