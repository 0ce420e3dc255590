/*
 * Runs routines and delayed calls against the world's clock. A co_await on a wait reaches
 * ScheduleWait, which files it in waiters_ with its Resumer; RunDue or RunEndOfFrame later fires
 * that, and for a routine it leads to Resume. routines_ keeps each routine's state alive while its
 * waits hold only weak handles, so a stopped routine's waits lapse and are dropped on the next
 * pass. Resumed code may add waits, calls and routines or stop them, so the passes work on lists
 * taken aside or on indices.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
bool HasScheduler() { return World::Current() != nullptr; }
bool StopRequested(const RoutineState* state) { return state && state->stopRequested; }

bool ScheduleWait(WaitSpec spec, Resumer resumer) {
    World* world = World::Current();
    if (!world) {
        Log::Error("a routine or task waited with no world running; it goes on at once");
        // False tells the awaiter not to suspend, so the coroutine carries on past the wait.
        return false;
    }
    world->GetScheduler().AddWait(std::move(spec), std::move(resumer));
    return true;
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine");
    } catch (...) {
        Log::Error("routine: unknown exception");
    }
    if (state) state->stopRequested = true;  // the whole routine ends with its failed part
}

detail::Resumer Routine::promise_type::ResumerFor(std::coroutine_handle<promise_type> h) {
    World* world = World::Current();
    // The scheduler owns the state; the weak handle lapses when the routine is stopped.
    std::weak_ptr<detail::RoutineState> weak = state ? state->self : std::weak_ptr<detail::RoutineState>();
    std::coroutine_handle<> plain = h;
    return detail::Resumer{weak, [world, weak, plain] {
                               if (world) world->GetScheduler().Resume(weak, plain);
                           }};
}

Scheduler::~Scheduler() { Shutdown(); }

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!owner || !owner->GetEntity().ActiveInHierarchy()) {
        Log::Warning(Str("StartRoutine: '", owner ? owner->Name() : std::string("?"),
                         "' is inactive; the routine does not start"));
        return 0;
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->id = nextRoutine_++;
    state->owner = owner;
    // Release takes the coroutine out of the Routine, whose destructor would otherwise destroy it
    // at the end of Start; from here Finish or Shutdown destroys it.
    state->root = routine.Release();
    state->self = state;
    state->root.promise().state = state.get();
    // Registered before the first Resume, because a body that never waits ends inside that call
    // and Finish erases it again. The id returned then names no running routine.
    routines_[state->id] = state;
    const RoutineHandle id = state->id;
    Resume(state, state->root);
    return id;
}

// Continues h, which may be an inner routine, while the checks look at the root that stands for
// the whole chain. The locked state stays alive during the run, and the running flag turns away a
// nested resume and makes Stop defer.
void Scheduler::Resume(const std::weak_ptr<detail::RoutineState>& weak, std::coroutine_handle<> h) {
    auto state = weak.lock();
    if (!state || !state->root || state->running) return;
    state->running = true;
    h.resume();
    state->running = false;
    if (state->stopRequested || state->root.done()) Finish(state);
}

void Scheduler::Finish(const std::shared_ptr<detail::RoutineState>& state) {
    if (!state->root) return;
    routines_.erase(state->id);
    // The root is cleared and the id erased before the frame is destroyed, so a destructor in it
    // that calls Stop on this routine finds nothing to end twice.
    auto root = std::exchange(state->root, nullptr);
    root.destroy();  // destroys awaited inner routines with it
}

void Scheduler::Stop(RoutineHandle id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    auto state = it->second;
    // A routine can stop itself from its own body, and destroying a coroutine that is not
    // suspended is undefined, so only a flag is set; Resume acts on it once control returns.
    if (state->running) {
        state->stopRequested = true;  // ends at its next wait
        return;
    }
    Finish(state);
}

void Scheduler::StopOwnedBy(const Component* owner) {
    // The ids are gathered first because Stop can erase from routines_, which must not happen
    // while iterating over it.
    std::vector<RoutineHandle> ids;
    for (auto& [id, s] : routines_)
        if (s->owner == owner) ids.push_back(id);
    for (RoutineHandle id : ids) Stop(id);
}

DelayedCallId Scheduler::Invoke(Component* owner, std::function<void()> call, float delay, float repeatRate) {
    const DelayedCallId id = nextCall_++;
    const TimeState& t = world_.GetTime();
    // A negative delay counts as 0, and the stored frame number keeps even a call without delay
    // from running before the next frame.
    calls_.push_back({id, owner, owner ? owner->LifeToken() : std::weak_ptr<const void>(), std::move(call),
                      t.time + std::max(0.0f, delay), repeatRate, t.frameCount});
    return id;
}
void Scheduler::CancelInvoke(DelayedCallId id) {
    // Only marks the call: RunDue may be walking calls_ by index when a call cancels another, so
    // removal waits for its sweep.
    for (auto& c : calls_)
        if (c.id == id) c.cancelled = true;
}
void Scheduler::CancelInvokesOwnedBy(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

void Scheduler::AddWait(detail::WaitSpec spec, detail::Resumer resumer) {
    const TimeState& t = world_.GetTime();
    double until = 0;
    // At time 10, a wait of 0.5 seconds gets the deadline 10.5 and resumes on the first later
    // frame whose time has reached it. Kinds without a time leave the deadline at 0, unused.
    if (spec.kind == detail::WaitKind::Seconds) until = t.time + spec.seconds;
    if (spec.kind == detail::WaitKind::RealSeconds) until = t.unscaledTime + spec.seconds;
    waiters_.push_back({std::move(spec), std::move(resumer), t.frameCount, until});
}

bool Scheduler::IsDue(const Waiter& w) const {
    const TimeState& t = world_.GetTime();
    if (t.frameCount <= w.frame) return false;  // never in the frame the wait began
    switch (w.spec.kind) {
        case detail::WaitKind::NextFrame:
            return true;
        case detail::WaitKind::Seconds:
            // The small tolerance keeps rounding in the summed times from delaying a wait by a
            // frame.
            return t.time + 1e-9 >= w.until;
        case detail::WaitKind::RealSeconds:
            return t.unscaledTime + 1e-9 >= w.until;
        case detail::WaitKind::Until:
            return w.spec.until && w.spec.until();
        case detail::WaitKind::EndOfFrame:
            // These waits are left to RunEndOfFrame.
            return false;
    }
    return false;
}

void Scheduler::RunDue() {
    // Waits added while we run (a resumed routine waits again) start counting now and are not
    // looked at in this pass.
    std::vector<Waiter> current = std::move(waiters_);
    // A moved-from vector has no guaranteed content, so it is cleared before resumed code adds to
    // it.
    waiters_.clear();
    std::vector<Waiter> keep;
    for (auto& w : current) {
        if (w.resumer.life.expired()) continue;
        if (w.spec.kind != detail::WaitKind::EndOfFrame && IsDue(w)) {
            w.resumer();
        } else {
            keep.push_back(std::move(w));
        }
    }
    // Kept waits go ahead of the new ones, so waits stay in the order they were made.
    keep.insert(keep.end(), std::make_move_iterator(waiters_.begin()),
                std::make_move_iterator(waiters_.end()));
    waiters_ = std::move(keep);

    const TimeState& t = world_.GetTime();
    // The count is fixed up front, so calls added during this pass are first looked at in the next
    // one.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copy what we need: the call may add calls (and so move the vector).
        if (calls_[i].cancelled || calls_[i].ownerLife.expired()) {
            calls_[i].cancelled = true;
            continue;
        }
        if (t.frameCount <= calls_[i].frame || t.time + 1e-9 < calls_[i].due) continue;
        auto call = calls_[i].call;
        if (calls_[i].repeatRate > 0) {
            // Adding to the due time, not to the current time, prevents drift: a call due at 1.0
            // with rate 0.5 that runs at 1.2 is next due at 1.5, not 1.7. After a long frame it
            // catches up by one run per frame.
            calls_[i].due += calls_[i].repeatRate;
            calls_[i].frame = t.frameCount;
        } else {
            // Marked before the call runs; the sweep at the end of the pass removes it.
            calls_[i].cancelled = true;
        }
        call();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c.cancelled; }),
                 calls_.end());
}

// Has no frame check, unlike IsDue, so a wait begun earlier in this frame resumes now. One begun
// during this pass lands in waiters_ and stays until the next end of frame.
void Scheduler::RunEndOfFrame() {
    std::vector<Waiter> current = std::move(waiters_);
    waiters_.clear();
    std::vector<Waiter> keep;
    for (auto& w : current) {
        if (w.resumer.life.expired()) continue;
        if (w.spec.kind == detail::WaitKind::EndOfFrame) {
            w.resumer();
        } else {
            keep.push_back(std::move(w));
        }
    }
    keep.insert(keep.end(), std::make_move_iterator(waiters_.begin()),
                std::make_move_iterator(waiters_.end()));
    waiters_ = std::move(keep);
}

void Scheduler::Shutdown() {
    // The map is taken aside first, so a destructor in a routine's frame that calls Stop finds it
    // empty and cannot disturb the loop. A second Shutdown, as from the destructor, finds nothing
    // left to do.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& [id, s] : routines)
        if (s->root) std::exchange(s->root, nullptr).destroy();
    waiters_.clear();
    calls_.clear();
}

}  // namespace engine
