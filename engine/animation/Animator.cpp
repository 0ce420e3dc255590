/*
 * Runs a state machine over animation clips. Update takes at most one transition, advances the
 * time, samples the clip onto the entity and then raises the events passed. Play, transitions and
 * a controller's default state all go through Enter, which picks the clip and counts the entry.
 * Setters write the parameters in values_, and Holds reads them when transitions are checked.
 * controller_, base_, current_ and clip_ must stay in step: current_ points into base_, and clips
 * are looked up through controller_.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PhaseSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
using AnimationSystem = PhaseSystem<Animator, Phase::Animation>;

const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned keeps the hash of non-ASCII names the same whether or not plain
    // char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The result can be negative, so no sign or value may be taken to mean "no parameter".
    return static_cast<int>(h);
}

// ---- controller ----

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    // The name is copied because the state it belongs to may go away with the old controller.
    const std::string stateName = current_ ? current_->name : std::string();
    const float stateTime = time_;
    const bool stateFresh = fresh_;
    auto keepOld = base_;  // current_ points into it until we are done
    controller_ = std::move(controller);
    base_ = controller_ ? controller_->BaseController() : nullptr;

    std::vector<Value> values;
    if (base_) {
        for (const AnimatorParameter& p : base_->Parameters()) {
            Value v{p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
            // Copying the whole old value also carries over a trigger that is still set, so it can
            // fire a transition in the new controller.
            for (const Value& old : values_)
                if (old.name == v.name && old.type == v.type) v = old;
            values.push_back(v);
        }
    }
    values_ = std::move(values);

    current_ = nullptr;
    clip_.reset();
    if (!base_) return;
    if (const AnimatorState* same = stateName.empty() ? nullptr : base_->FindState(stateName)) {
        current_ = same;
        // The clip is looked up again through the new controller, so an override takes effect
        // while the time goes on. Keeping fresh_ means start events are neither raised twice nor
        // lost.
        clip_ = controller_->ClipFor(*same);
        time_ = stateTime;
        fresh_ = stateFresh;
    } else if (const AnimatorState* start = base_->DefaultState()) {
        Enter(*start, 0.0f);
    }
}

std::shared_ptr<const AnimatorController> Animator::EffectiveController() const { return base_; }

// ---- parameters ----

const Animator::Value* Animator::Find(int hash, AnimatorParameterType type, std::string_view name) const {
    // The returned pointer leads into values_ and is good until SetController rebuilds the list.
    for (const Value& v : values_) {
        if (v.hash != hash) continue;
        if (v.type == type) return &v;
        Log::Warning(Str("Animator '", Name(), "': parameter '", v.name, "' is a ", TypeWord(v.type),
                         ", not a ", TypeWord(type)));
        return nullptr;
    }
    Log::Warning(Str("Animator '", Name(), "': parameter '",
                     name.empty() ? std::to_string(hash) : std::string(name), "' does not exist"));
    return nullptr;
}
Animator::Value* Animator::Find(int hash, AnimatorParameterType type, std::string_view name) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(hash, type, name));
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
}

template <class T>
void Animator::Write(int hash, std::string_view name, AnimatorParameterType type, T Value::*field, T value) {
    if (Value* v = Find(hash, type, name)) v->*field = value;
}
// A missing or mistyped parameter reads as 0 or false, after Find's warning. `field` selects the
// member, and triggers share `b` with bools.
template <class T>
T Animator::Read(int hash, std::string_view name, AnimatorParameterType type, T Value::*field) const {
    const Value* v = Find(hash, type, name);
    return v ? v->*field : T{};
}

void Animator::SetFloat(int hash, float value) {
    Write(hash, {}, AnimatorParameterType::Float, &Value::f, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, AnimatorParameterType::Float, &Value::f, value);
}
float Animator::GetFloat(int hash) const { return Read(hash, {}, AnimatorParameterType::Float, &Value::f); }
float Animator::GetFloat(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Float, &Value::f);
}
void Animator::SetInteger(int hash, int value) {
    Write(hash, {}, AnimatorParameterType::Int, &Value::i, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(StringToHash(name), name, AnimatorParameterType::Int, &Value::i, value);
}
int Animator::GetInteger(int hash) const { return Read(hash, {}, AnimatorParameterType::Int, &Value::i); }
int Animator::GetInteger(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Int, &Value::i);
}
void Animator::SetBool(int hash, bool value) {
    Write(hash, {}, AnimatorParameterType::Bool, &Value::b, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, AnimatorParameterType::Bool, &Value::b, value);
}
bool Animator::GetBool(int hash) const { return Read(hash, {}, AnimatorParameterType::Bool, &Value::b); }
bool Animator::GetBool(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Bool, &Value::b);
}
void Animator::SetTrigger(int hash) { Write(hash, {}, AnimatorParameterType::Trigger, &Value::b, true); }
void Animator::SetTrigger(std::string_view name) {
    Write(StringToHash(name), name, AnimatorParameterType::Trigger, &Value::b, true);
}
void Animator::ResetTrigger(int hash) { Write(hash, {}, AnimatorParameterType::Trigger, &Value::b, false); }
void Animator::ResetTrigger(std::string_view name) {
    Write(StringToHash(name), name, AnimatorParameterType::Trigger, &Value::b, false);
}

// ---- states ----

bool Animator::HasState(std::string_view name) const { return base_ && base_->FindState(name); }

void Animator::Play(std::string_view state) {
    const AnimatorState* s = base_ ? base_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning(Str("Animator '", Name(), "': no state named '", state, "'"));
        return;
    }
    // Both pointers come from base_, so comparing addresses is enough to tell that the state is
    // already playing.
    if (s != current_) Enter(*s, 0.0f);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* s = base_ ? base_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning(Str("Animator '", Name(), "': no state named '", state, "'"));
        return;
    }
    auto clip = controller_->ClipFor(*s);
    // A share of 0.25 of a 2 second clip starts at 0.5 seconds. Negative shares, and states
    // without a clip, start at 0. Events before the start time are not raised.
    Enter(*s, std::max(0.0f, normalizedTime) * (clip ? clip->Length() : 0.0f));
}

const std::string& Animator::CurrentStateName() const {
    // Gives the returned reference something lasting to refer to when no state is current.
    static const std::string none;
    return current_ ? current_->name : none;
}

float Animator::NormalizedTime() const {
    const float length = clip_ ? clip_->Length() : 0.0f;
    return length > 0.0f ? time_ / length : 0.0f;
}

// `state` must belong to base_, and controller_ must be set. Restarting the current state counts
// as an entry too, whereas SetController keeping a state does not.
void Animator::Enter(const AnimatorState& state, float time) {
    current_ = &state;
    clip_ = controller_->ClipFor(state);
    time_ = time;
    fresh_ = true;
    ++entered_;
}

// Creates the event on first request and keeps it for the animator's lifetime, so listeners
// survive a change of controller and may be added before any clip uses the name.
BoundEvent<const AnimationEvent&>& Animator::ClipEvent(std::string_view function) {
    auto it = events_.find(function);
    if (it == events_.end())
        it = events_.emplace(std::string(function), std::make_unique<BoundEvent<const AnimationEvent&>>())
                 .first;
    return *it->second;
}

// ---- updates ----

bool Animator::Holds(const AnimatorCondition& c) const {
    const int hash = StringToHash(c.parameter);
    for (const Value& v : values_) {
        if (v.hash != hash) continue;
        switch (v.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (c.mode == AnimatorConditionMode::If) return v.b;
                if (c.mode == AnimatorConditionMode::IfNot) return !v.b;
                // A mode that does not suit the parameter's type never holds, and no warning is
                // given.
                return false;
            case AnimatorParameterType::Float:
                if (c.mode == AnimatorConditionMode::Greater) return v.f > c.threshold;
                if (c.mode == AnimatorConditionMode::Less) return v.f < c.threshold;
                return false;
            case AnimatorParameterType::Int: {
                // The fraction is dropped: a threshold of 2.7 becomes 2, so Greater holds from 3
                // upwards.
                const int t = static_cast<int>(c.threshold);
                switch (c.mode) {
                    case AnimatorConditionMode::Greater:
                        return v.i > t;
                    case AnimatorConditionMode::Less:
                        return v.i < t;
                    case AnimatorConditionMode::Equals:
                        return v.i == t;
                    case AnimatorConditionMode::NotEqual:
                        return v.i != t;
                    default:
                        return false;
                }
            }
        }
    }
    return false;  // a missing parameter never holds
}

// The first transition in the controller's order that passes all checks wins, so order is
// priority.
bool Animator::TryTransition() {
    for (const AnimatorTransition& t : base_->Transitions()) {
        // An empty `from` matches any state, except that it does not re-enter the state already
        // playing.
        if (t.from.empty() ? t.to == current_->name : t.from != current_->name) continue;
        const AnimatorState* target = base_->FindState(t.to);
        if (!target) continue;
        // An exit time of 0.75 on a 2 second clip waits until 1.5 seconds. Without a clip length
        // the normalized time stays 0, so a positive exit time is never reached.
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); }))
            continue;
        // Triggers are used up only here, once the transition is certain; one that fails a check
        // leaves them set.
        for (const AnimatorCondition& c : t.conditions)
            for (Value& v : values_)
                if (v.type == AnimatorParameterType::Trigger && v.name == c.parameter) v.b = false;
        Enter(*target, 0.0f);
        return true;
    }
    return false;
}

void Animator::Update(float deltaTime) {
    if (!current_) return;
    // Checked before the time advances, so a state entered now gets this frame's whole step at its
    // own speed.
    TryTransition();
    const float from = time_;
    // The factors multiply: a step of 0.1 at speed 2 and state speed 0.5 adds 0.1 seconds. A
    // negative product counts as 0, so time never runs backwards.
    time_ += std::max(0.0f, deltaTime * speed * current_->speed);
    const bool includeFrom = fresh_;
    // Cleared before events go out, because a listener that calls Play sets it again for the next
    // update.
    fresh_ = false;
    auto clip = clip_;  // a listener may swap the controller
    if (!clip) return;
    const float length = clip->Length();
    // A clip that does not loop holds its last pose while time_ runs on; a looping 1 second clip
    // at time 2.5 is sampled at 0.5.
    float local = std::min(time_, length);
    if (clip->Loop() && length > 0.0f) local = std::fmod(time_, length);
    clip->Sample(GetEntity(), local);
    RaiseEvents(from, time_, includeFrom);
}

void Animator::RaiseEvents(float from, float to, bool includeFrom) {
    // This copy keeps the clip and its events alive while listeners run, even if one of them
    // replaces the controller.
    auto clip = clip_;
    if (!clip || clip->Events().empty()) return;
    const std::uint64_t entered = entered_;
    // The start is left out and the end included, so an event on the border of two updates is
    // raised once. With steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 belongs to the first.
    auto passed = [&](float at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    // False once a listener has moved the animator to another state (or restarted this one).
    auto raise = [&](const AnimationEvent& e) {
        if (entered_ != entered) return false;
        auto it = events_.find(e.function);
        if (it != events_.end()) it->second->Invoke(e);
        return entered_ == entered;
    };
    const float length = clip->Length();
    if (!clip->Loop() || length <= 0.0f) {
        for (const AnimationEvent& e : clip->Events())
            if (passed(e.time) && !raise(e)) return;
        return;
    }
    // A looping clip: every cycle the advance touched, at most a bounded number of them.
    const long first = static_cast<long>(std::floor(from / length));
    const long last = std::min(static_cast<long>(std::floor(to / length)), first + 1000);
    for (long cycle = first; cycle <= last; ++cycle)
        for (const AnimationEvent& e : clip->Events())
            if (passed(static_cast<float>(cycle) * length + e.time) && !raise(e)) return;
}

void Animator::AdvanceFrame() {
    const TimeState& t = GetWorld().GetTime();
    // The mode is read each frame, so a change applies from the next one; a direct call of Update
    // bypasses it.
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Join and Leave must name the same system, so change them together.
void Animator::OnActivate() { AnimationSystem::Join(*this); }
void Animator::OnDeactivate() { AnimationSystem::Leave(*this); }

}  // namespace engine
