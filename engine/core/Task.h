#pragma once
// Task<T>: an awaitable main-thread task for long flows (asset loads, scene loads, session start).
//
// A coroutine returning Task<T> starts at once and runs up to its first suspension, like a hot task:
//   Task<int> LoadCount() { co_await NextFrame{}; co_return 3; }
// Awaiting a task resumes the awaiting coroutine synchronously when the task completes (or at once
// if it already has). A task nobody awaits still runs to its end: the runtime keeps it alive until
// it completes. Forget() says so explicitly. A failure nobody reads (by awaiting, Result or Error)
// is logged: at once for a forgotten task, else when the last handle to it goes.
// TaskSource<T> completes a task from engine code (a load that finishes on a later frame); a source
// dropped before it completes fails its task rather than leaving its awaiters hanging forever.
// After each await, check the Refs you use: the world may have moved on.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

template <class T>
class Task;

namespace detail {

struct TaskStateBase : std::enable_shared_from_this<TaskStateBase> {
    virtual ~TaskStateBase();
    bool done = false;
    bool forgotten = false;
    bool observed = false;  // someone read the outcome; an unread failure is logged at the end
    std::exception_ptr error;
    std::vector<Resumer> continuations;
    std::coroutine_handle<> frame;  // the task's own coroutine, if it is one
    void Complete();
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Running coroutine tasks are kept here until they complete.
void KeepRunning(std::shared_ptr<TaskStateBase> state);
std::shared_ptr<TaskStateBase> ReleaseRunning(TaskStateBase* state);
// Drops every unfinished task (world shutdown): their frames are destroyed, continuations never run.
void AbandonRunningTasks();
void LogUnobserved(const std::exception_ptr& error);

template <class T>
struct TaskPromiseBase {
    TaskState<T>* state = nullptr;
    std::shared_ptr<TaskState<T>> owner;  // handed to the Task in get_return_object

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            // Take the task out of the running set first: once this scope ends the state may be
            // freed, and with it this frame. Nothing here touches the frame after Complete().
            std::shared_ptr<TaskStateBase> keep = ReleaseRunning(h.promise().state);
            if (keep) keep->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
    Resumer ResumerFor(std::coroutine_handle<> h) {
        return Resumer{std::weak_ptr<void>(std::static_pointer_cast<void>(state->shared_from_this())),
                       [h] { h.resume(); }};
    }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() {
            auto s = std::make_shared<detail::TaskState<T>>();
            s->frame = std::coroutine_handle<promise_type>::from_promise(*this);
            this->state = s.get();
            detail::KeepRunning(s);
            return Task(std::move(s));
        }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

    static Task FromResult(T value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->error = std::move(e);
        s->done = true;
        return Task(std::move(s));
    }

    bool Valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    std::exception_ptr Error() const { return Observe() ? state_->error : nullptr; }
    // The result of a completed task (rethrows its exception).
    T& Result() const {
        if (!IsCompleted()) throw std::logic_error("Task::Result: the task has not completed");
        Observe();
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    // Runs `fn` once the task has completed (at once if it has).
    void OnCompleted(std::function<void()> fn) const {
        if (!state_) return;
        if (state_->done) {
            fn();
            return;
        }
        state_->continuations.push_back(detail::Resumer{std::weak_ptr<void>(state_), std::move(fn)});
    }
    // Fire and forget: the task runs on; an exception that ends it is logged.
    void Forget() const {
        if (!state_) return;
        state_->forgotten = true;
        if (state_->done && state_->error && !state_->observed) {
            state_->observed = true;
            detail::LogUnobserved(state_->error);
        }
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        state_->continuations.push_back(detail::ResumerFor(h));
    }
    T await_resume() const {
        if (!state_) throw std::logic_error("awaited an empty Task");
        Observe();
        if (state_->error) std::rethrow_exception(state_->error);
        return std::move(*state_->value);
    }

private:
    bool Observe() const {
        if (state_) state_->observed = true;
        return state_ != nullptr;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() {
            auto s = std::make_shared<detail::TaskState<void>>();
            s->frame = std::coroutine_handle<promise_type>::from_promise(*this);
            this->state = s.get();
            detail::KeepRunning(s);
            return Task(std::move(s));
        }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}
    static Task Completed() {
        auto s = std::make_shared<detail::TaskState<void>>();
        s->done = true;
        return Task(std::move(s));
    }

    bool Valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    std::exception_ptr Error() const {
        if (!state_) return nullptr;
        state_->observed = true;
        return state_->error;
    }
    void OnCompleted(std::function<void()> fn) const {
        if (!state_) return;
        if (state_->done) {
            fn();
            return;
        }
        state_->continuations.push_back(detail::Resumer{std::weak_ptr<void>(state_), std::move(fn)});
    }
    void Forget() const {
        if (!state_) return;
        state_->forgotten = true;
        if (state_->done && state_->error && !state_->observed) {
            state_->observed = true;
            detail::LogUnobserved(state_->error);
        }
    }

    bool await_ready() const noexcept { return !state_ || state_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        state_->continuations.push_back(detail::ResumerFor(h));
    }
    void await_resume() const {
        if (!state_) return;
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }

private:
    template <class U>
    friend class TaskSource;
    std::shared_ptr<detail::TaskState<void>> state_;
};

// Completes a task from outside a coroutine.
template <class T = void>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    TaskSource(const TaskSource&) = delete;
    TaskSource& operator=(const TaskSource&) = delete;
    TaskSource(TaskSource&&) noexcept = default;
    TaskSource& operator=(TaskSource&&) noexcept = default;
    ~TaskSource() {
        if (state_ && !state_->done)
            SetException(
                std::make_exception_ptr(std::runtime_error("the task's source was dropped unfinished")));
    }

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsSet() const { return state_->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (state_->done) return;
        state_->value.emplace(std::move(value));
        Finish();
    }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() {
        if (state_->done) return;
        Finish();
    }
    void SetException(std::exception_ptr e) {
        if (state_->done) return;
        state_->error = std::move(e);
        Finish();
    }

private:
    void Finish() {
        auto keep = state_;
        keep->Complete();
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
