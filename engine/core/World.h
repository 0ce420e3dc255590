#pragma once
// The engine's world: scenes, entities, time and the frame loop.
//
// One frame, in this order (Frame()):
//   1. begin frame: advance the clocks; BeginFrame systems (device input: the devices latch, the
//      UI's pointer presses, moves and releases (clicks) and the input actions' callbacks, the
//      UI's Navigate and Submit among them, run here; InputDevices.h)
//   2. Network systems: receive, 0..N network ticks, send
//   3. 0..N fixed steps on scaled time: pending first frames, OnFixedStep hooks, then FixedStep
//      systems (physics, trigger callbacks)
//   4. pending first frames, then OnFrame hooks
//   5. routines, task continuations and delayed calls whose waits are over
//   6. Animation systems (clip events fire)
//   7. NetworkRender systems (change callbacks of networked properties)
//   8. OnLateFrame hooks (cameras)
//   9. Draw systems (window builds only)
//  10. end of frame: EndOfFrame waits, deferred destroys, activation of a requested scene,
//      then EndFrame systems
// Hooks run in creation order. A component created during a phase gets its first frame in the
// next pass. At time scale 0 the frame hooks still run with a frame time of 0, while fixed steps
// and scaled waits stand still; real-time waits and the network phases go on.
//
// Destroying is deferred to step 10: the entity (with its children) is deactivated, then each
// created component gets OnDestroyed, then every Ref to them reads empty and they are freed.
// Loading a scene destroys, in the same way, every entity not kept across scene loads; a child of
// a kept entity is kept with it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Profiler.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
std::size_t NewWorldSlot();  // a slot for one PerWorld (PerWorld.h)
// A PerWorld whose value a new world takes from its creator when it is made.
struct WorldInheritor {
    virtual void Inherit(World& made) = 0;

protected:
    ~WorldInheritor() = default;
};
void AddWorldInheritor(WorldInheritor* inheritor);
void RemoveWorldInheritor(WorldInheritor* inheritor);
}  // namespace detail

enum class Phase { BeginFrame, Network, FixedStep, Animation, NetworkRender, Draw, EndFrame };
using SystemId = std::uint64_t;

class World {
public:
    // The world reads real time from `clock` (the system clock when none is given).
    explicit World(std::shared_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world running its frame, scene load or shutdown, else the one a ScopedCurrentWorld
    // names, else the most recently created one that still lives; engine statics (Time, waits) and
    // PerWorld values (PerWorld.h) use it.
    static World* Current();
    // The world that was current when this one was made, while it lives (else null).
    World* Creator() const;
    static bool IsLive(const World* world);

    // The values of PerWorld slots (PerWorld.h): null until set; SetSlotValue returns the value.
    void* SlotValue(std::size_t slot) const { return slot < slots_.size() ? slots_[slot].get() : nullptr; }
    void* SetSlotValue(std::size_t slot, std::shared_ptr<void> value);

    // Entities and destruction
    Entity* CreateEntity(std::string name = "Entity", Entity* parent = nullptr);
    void Destroy(Entity* entity);
    void Destroy(Component* component);
    // Keeps a root entity (and its children) across scene loads.
    void DontDestroyOnLoad(Entity* entity);

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // The build list gives scenes their indices (index 0 is the boot scene).
    void SetBuildList(std::vector<std::string> names);
    int BuildIndexOf(std::string_view name) const;  // -1 when absent
    std::string SceneNameAt(int index) const;       // empty when absent
    // Asks for a scene: it replaces the loaded scenes at the end of this frame (or of the next frame
    // when asked outside one). Returns false (and logs) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool IsSceneLoadPending() const { return !pendingScene_.empty(); }
    Scene& ActiveScene() const { return *active_; }
    const std::string& ActiveSceneName() const { return active_->Name(); }
    Scene& KeptScene() const { return *kept_; }
    Event<Scene&>& OnSceneLoaded() { return onSceneLoaded_; }
    Event<Scene&>& OnSceneUnloading() { return onSceneUnloading_; }

    // Time
    TimeState& GetTime() { return time_; }
    const TimeState& GetTime() const { return time_; }
    float TimeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale);
    // Raised with the new scale after every accepted SetTimeScale, even one that keeps the value.
    Event<float>& OnTimeScaleSet() { return onTimeScaleSet_; }
    Clock& GetClock() const { return *clock_; }

    // The frame loop
    void Frame();
    bool InFrame() const { return inFrame_; }
    // `name` labels the system's time in a profiler.
    SystemId AddSystem(Phase phase, std::function<void()> system, std::string name = "system");
    void RemoveSystem(SystemId id);
    Scheduler& GetScheduler() { return scheduler_; }
    // Benchmarks install a profiler (not owned; nullptr removes it).
    void SetProfiler(FrameProfiler* profiler) { profiler_ = profiler; }
    FrameProfiler* Profiler() const { return profiler_; }

    // Application state, from the window or the platform
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);

    // Look-ups over every loaded scene, kept entities included
    Entity* FindEntity(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachEntity([&](Entity& e) {
            if (found || (!includeInactive && !e.ActiveInHierarchy())) return;
            found = e.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachEntity([&](Entity& e) {
            if (!includeInactive && !e.ActiveInHierarchy()) return;
            for (T* c : e.GetComponents<T>()) out.push_back(c);
        });
        return out;
    }
    void ForEachEntity(const std::function<void(Entity&)>& fn) const;

private:
    friend class Entity;
    friend class Component;
    friend class Transform;

    void Register(Component& c);
    void RunPendingFirstFrames();
    void RunHooks(std::vector<Component*>& list, void (Component::*hook)());
    void RunSystems(Phase phase);
    void ProcessDestroys();
    void DestroyTree(Entity& root);
    void FreeDead();
    void ActivatePendingScene();
    void MoveTree(Entity& root, Scene& to);

    std::shared_ptr<Clock> clock_;
    TimeState time_;
    double lastNow_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;

    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::string> buildList_;
    std::string pendingScene_;
    Event<Scene&> onSceneLoaded_;
    Event<Scene&> onSceneUnloading_;
    Event<float> onTimeScaleSet_;

    std::uint64_t nextSequence_ = 1;
    std::vector<Component*> pendingFirstFrames_;
    std::vector<Component*> frameHooks_, lateHooks_, fixedHooks_, appHooks_;
    std::vector<Entity*> destroyEntities_;
    std::vector<Component*> destroyComponents_;
    bool anyDead_ = false;

    struct System {
        SystemId id;
        Phase phase;
        std::function<void()> fn;
        std::string name;
    };
    std::vector<System> systems_;
    SystemId nextSystem_ = 1;

    Scheduler scheduler_;
    FrameProfiler* profiler_ = nullptr;

    World* creator_ = nullptr;
    std::vector<std::shared_ptr<void>> slots_;
    std::vector<std::size_t> slotOrder_;  // slots in the order their values were made
};

// Makes `world` the current one for its lifetime (World::Frame does this itself), then restores the
// previous one if it still lives.
class ScopedCurrentWorld {
public:
    explicit ScopedCurrentWorld(World& world);
    ~ScopedCurrentWorld();
    ScopedCurrentWorld(const ScopedCurrentWorld&) = delete;
    ScopedCurrentWorld& operator=(const ScopedCurrentWorld&) = delete;

private:
    World* previous_;
};

// Free helpers in the usual engine spelling.
void Destroy(Entity* entity);
void Destroy(Component* component);
void DontDestroyOnLoad(Entity* entity);

}  // namespace engine
