#pragma once
// The world's routines, waits and delayed calls. Owned by World; components reach it through
// StartRoutine and Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

namespace detail {
struct RoutineState {
    RoutineHandle id = 0;
    Component* owner = nullptr;  // the owner stops its routines before it dies
    Routine::Handle root;
    bool running = false;
    bool stopRequested = false;
    std::weak_ptr<RoutineState> self;
};
}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle id) const { return routines_.count(id) != 0; }
    int RoutineCount() const { return static_cast<int>(routines_.size()); }

    DelayedCallId Invoke(Component* owner, std::function<void()> call, float delay, float repeatRate);
    void CancelInvoke(DelayedCallId id);
    void CancelInvokesOwnedBy(const Component* owner);

    void AddWait(detail::WaitSpec spec, detail::Resumer resumer);

    // Frame phases (World drives them).
    void RunDue();         // waits whose time has come, then delayed calls
    void RunEndOfFrame();  // EndOfFrame waits
    void Shutdown();       // destroys every routine and drops every wait

    void Resume(const std::weak_ptr<detail::RoutineState>& weak, std::coroutine_handle<> h);

private:
    struct Waiter {
        detail::WaitSpec spec;
        detail::Resumer resumer;
        std::uint64_t frame;  // frame in which the wait began
        double until;         // scaled or real time at which a timed wait ends
    };
    struct DelayedCall {
        DelayedCallId id;
        const Component* owner;
        std::weak_ptr<const void> ownerLife;
        std::function<void()> call;
        double due;
        float repeatRate;
        std::uint64_t frame;
        bool cancelled = false;
    };
    bool IsDue(const Waiter& w) const;
    void Finish(const std::shared_ptr<detail::RoutineState>& state);

    World& world_;
    std::unordered_map<RoutineHandle, std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Waiter> waiters_;
    std::vector<DelayedCall> calls_;
    RoutineHandle nextRoutine_ = 1;
    DelayedCallId nextCall_ = 1;
};

}  // namespace engine
