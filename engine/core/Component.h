#pragma once
// Behaviour attached to an entity. Components are default-constructed by Entity::AddComponent;
// collaborators arrive through the owner's call of a Construct(...) method.
//
// Lifecycle (all on the main thread, see World.h for the frame order):
//   OnCreate       once, when the component is first in an active entity
//   OnActivate     each time it becomes enabled and active in the hierarchy
//   OnFirstFrame   once, before its first OnFrame or OnFixedStep, while enabled and active;
//                  pending ones run in creation order at the start of the fixed-step and frame phases
//   OnFrame / OnLateFrame / OnFixedStep   while enabled and active, after OnFirstFrame
//   OnDeactivate   each time it stops being enabled and active (also before OnDestroyed)
//   OnDestroyed    once, at the end of the frame in which it (or its entity) was destroyed, if it
//                  was ever created; also when its scene is unloaded or the world shuts down
//   OnApplicationPause / OnApplicationFocus   when the application is paused or loses focus
// The engine calls a frame hook only on components whose class overrides it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Entity;
class Transform;
class World;
class Collider;

enum ComponentHook : std::uint32_t {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
    kHookFixedStep = 1u << 2,
    kHookApplication = 1u << 3,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Entity& GetEntity() const { return *entity_; }
    engine::Transform& Transform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }

    // Routines: a routine runs at once up to its first wait and belongs to this component; it
    // stops when the entity is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls on scaled time; cancelled when this component is destroyed.
    // repeatRate > 0 repeats the call.
    DelayedCallId Invoke(std::function<void()> call, float delaySeconds, float repeatRate = 0.0f);
    void CancelInvoke(DelayedCallId id);
    void CancelAllInvokes();

    // Hooks
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Physics triggers (the physics layer calls these on the components of both entities).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class Entity;
    friend class World;
    Entity* entity_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order across the world
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;  // destroyed; waiting to be freed
};

// Which frame hooks a component class overrides, read from the member types: a class that does not
// declare OnFrame names Component::OnFrame, whose member type belongs to Component.
template <class T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) h |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) h |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) h |= kHookFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)> ||
                  !std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        h |= kHookApplication;
    return h;
}

}  // namespace engine
