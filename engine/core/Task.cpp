/*
 * Holds the untyped half of tasks: completion, keeping running coroutines alive, and logging
 * failures nobody read. A coroutine's state joins the current world's list when it starts and
 * leaves it at final suspension, just before Complete runs its continuations; states still listed
 * at world shutdown are dropped.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine::detail {
namespace {
// Per world: a world that shuts down abandons its own tasks, not another game's.
std::vector<std::shared_ptr<TaskStateBase>>& Running() {
    static PerWorld<std::vector<std::shared_ptr<TaskStateBase>>> running;
    return *running;
}
}  // namespace

TaskStateBase::~TaskStateBase() {
    if (error && !observed) LogUnobserved(error);
    if (frame) frame.destroy();
}

void TaskStateBase::Complete() {
    done = true;
    // Emptied before the first resume, since a resumed coroutine may touch this task again; done
    // is already true, so OnCompleted called from there runs its function at once instead of
    // queuing it.
    auto waiting = std::move(continuations);
    continuations.clear();
    if (error && forgotten && !observed) {
        observed = true;
        LogUnobserved(error);
    }
    for (auto& resume : waiting) resume();
}

void KeepRunning(std::shared_ptr<TaskStateBase> state) { Running().push_back(std::move(state)); }

std::shared_ptr<TaskStateBase> ReleaseRunning(TaskStateBase* state) {
    auto& list = Running();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& s) { return s.get() == state; });
    if (it == list.end()) return state ? state->shared_from_this() : nullptr;
    auto keep = std::move(*it);
    list.erase(it);
    return keep;
}

void AbandonRunningTasks() {
    // Destroying a frame may drop other tasks; take the list out first.
    auto list = std::move(Running());
    Running().clear();
    for (auto& s : list) s->continuations.clear();
    list.clear();
}

void LogUnobserved(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e, "task");
    } catch (...) {
        Log::Error("task: unknown exception");
    }
}

}  // namespace engine::detail
