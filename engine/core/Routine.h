#pragma once
// Routines: C++20 coroutines that belong to a component and wait on frames, time or conditions.
//
//   Routine Blink(Ref<Image> image) {
//       while (true) { image->SetEnabled(!image->Enabled()); co_await WaitSeconds{0.5f}; }
//   }
//   component.StartRoutine(Blink(image));
//
// A routine's body runs at once up to its first wait. Waits resume in the routines phase of the
// frame (World.h), never in the frame they were started: a timed wait resumes on the first frame
// after its time has passed, and a wait of 0 seconds still yields one frame. WaitSeconds counts
// scaled time (it stands still at time scale 0), WaitRealSeconds counts real time. EndOfFrame
// resumes at the end of the current frame. A routine may await another routine, which then runs
// as part of it. Stopping a routine (or deactivating or destroying its entity) destroys it at once,
// or at its next wait if it is running at that moment. The same waits work inside Task coroutines.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
using RoutineHandle = std::uint64_t;  // 0 names no routine
using DelayedCallId = std::uint64_t;  // 0 names no call

namespace detail {

// How a suspended coroutine is resumed: `fn` runs only while `life` has not expired.
struct Resumer {
    std::weak_ptr<void> life;
    std::function<void()> fn;
    void operator()() const {
        if (!life.expired()) fn();
    }
};

enum class WaitKind { NextFrame, Seconds, RealSeconds, Until, EndOfFrame };
struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

// Registers a wait with the current world's scheduler. Returns false (after logging) when there is
// no world, in which case the caller does not suspend.
bool ScheduleWait(WaitSpec spec, Resumer resumer);
bool HasScheduler();

struct RoutineState;
bool StopRequested(const RoutineState* state);

template <class Promise>
Resumer ResumerFor(std::coroutine_handle<Promise> h) {
    return h.promise().ResumerFor(h);
}

struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return !HasScheduler(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return ScheduleWait(std::move(spec), ResumerFor(h));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{detail::WaitKind::NextFrame, 0, {}}}; }
};
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{detail::WaitKind::Seconds, seconds, {}}}; }
};
struct WaitRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{detail::WaitKind::RealSeconds, seconds, {}}}; }
};
// The condition of WaitUntil and WaitWhile. It holds a callable that captures by reference or plain
// values only (checked when it is made): GCC 12 destroys temporaries of a co_await expression
// twice, so a wait that owned what it captures (a shared_ptr, a std::function) would free it
// twice. Name such state outside the wait and capture it by reference.
class WaitCondition {
public:
    template <class F>
    requires std::is_invocable_r_v<bool, const F&> WaitCondition(
        F f) {  // NOLINT: converting, so `WaitUntil{[&] { ... }}` reads naturally
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a wait condition must capture by reference or plain values (see WaitCondition)");
        static_assert(sizeof(F) <= sizeof(storage_) && alignof(F) <= alignof(std::max_align_t),
                      "a wait condition captures too much; capture a reference to a struct instead");
        ::new (static_cast<void*>(storage_)) F(f);
        call_ = [](const void* s) { return static_cast<bool>((*std::launder(static_cast<const F*>(s)))()); };
    }
    bool operator()() const { return call_(storage_); }

private:
    alignas(std::max_align_t) unsigned char storage_[48];
    bool (*call_)(const void*);
};

struct WaitUntil {
    WaitCondition condition;
    detail::WaitAwaiter operator co_await() const {
        WaitCondition c = condition;
        return {{detail::WaitKind::Until, 0, [c] { return c(); }}};
    }
};
struct WaitWhile {
    WaitCondition condition;
    detail::WaitAwaiter operator co_await() const {
        WaitCondition c = condition;
        return {{detail::WaitKind::Until, 0, [c] { return !c(); }}};
    }
};
struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {{detail::WaitKind::EndOfFrame, 0, {}}}; }
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;  // shared by a routine and the routines it awaits
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                // A failed inner routine does not hand control back: the whole routine ends.
                if (auto p = h.promise().parent; p && !StopRequested(h.promise().state)) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        detail::Resumer ResumerFor(std::coroutine_handle<promise_type> h);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().state = parent.promise().state;
        h_.promise().parent = parent;
        return h_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(h_, nullptr); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine
