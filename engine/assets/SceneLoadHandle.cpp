/*
 * Tracks one scene load in a state shared by the handles, the RunLoad routine and, weakly, the
 * world's scene subscription. LoadSceneAsync makes the state and starts the routine, which waits a
 * frame, subscribes and then asks the world for the scene. The next scene the world loads settles
 * the result through Finish. Release cuts the same path short by marking the shared state, so it
 * acts on every copy of the handle.
 */
#include "engine/assets/SceneLoadHandle.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
struct SceneLoadState {
    std::string scene;
    float progress = 0.0f;
    bool done = false;
    bool succeeded = false;
    bool released = false;
    std::string error;
    Event<const SceneLoadHandle&> completed;
    TaskSource<void> completion;
    Subscription activation;  // on the world's OnSceneLoaded while the request is out
};
}  // namespace detail

namespace {
using State = std::shared_ptr<detail::SceneLoadState>;

// The first outcome stands; later calls return at once. The fields are set before anyone is told,
// so handlers and awaiters read the final result.
void Finish(const State& state, bool succeeded, std::string error) {
    if (state->done) return;
    state->done = true;
    state->succeeded = succeeded;
    state->error = std::move(error);
    state->progress = 1.0f;
    state->activation.Reset();
    if (state->released) return;
    state->completed.Raise(SceneLoadHandle(state));
    state->completion.SetResult();
}

Task<void> RunLoad(World& world, State state) {
    co_await NextFrame{};
    if (state->released) co_return;
    if (!world.HasScene(state->scene)) {
        Finish(state, false, Str("no scene is registered under the name '", state->scene, "'"));
        co_return;
    }
    // The state owns the subscription and the subscription owns this callback, so a strong pointer
    // here would be a cycle that keeps the state alive.
    std::weak_ptr<detail::SceneLoadState> weak = state;
    state->activation = world.OnSceneLoaded().Subscribe([weak](Scene& scene) {
        State s = weak.lock();
        if (!s) return;
        if (scene.Name() == s->scene)
            Finish(s, true, {});
        else
            Finish(s, false, Str("the scene '", scene.Name(), "' was loaded in place of '", s->scene, "'"));
    });
    state->progress = 0.9f;
    // Comes after subscribing, so the activation cannot be missed.
    world.LoadScene(state->scene);
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

bool SceneLoadHandle::IsValid() const { return state_ && !state_->released; }
bool SceneLoadHandle::IsDone() const { return IsValid() && state_->done; }
bool SceneLoadHandle::Succeeded() const { return IsDone() && state_->succeeded; }
float SceneLoadHandle::PercentComplete() const { return IsValid() ? state_->progress : 0.0f; }
const std::string& SceneLoadHandle::SceneName() const { return state_ ? state_->scene : EmptyText(); }
const std::string& SceneLoadHandle::Error() const { return state_ ? state_->error : EmptyText(); }

Event<const SceneLoadHandle&>& SceneLoadHandle::Completed() const {
    static Event<const SceneLoadHandle&> never;
    return state_ ? state_->completed : never;
}

Task<void> SceneLoadHandle::Completion() const {
    if (!IsValid() || state_->done) return Task<void>::Completed();
    return state_->completion.GetTask();
}

void SceneLoadHandle::Release() {
    if (!state_ || state_->released) return;
    // Set first, so code resumed by SetResult below already sees an invalid handle.
    state_->released = true;
    state_->activation.Reset();
    state_->completed.Clear();
    state_->completion.SetResult();
}

SceneLoadHandle LoadSceneAsync(World& world, const SceneRef& scene) {
    auto state = std::make_shared<detail::SceneLoadState>();
    state->scene = scene.Name();
    RunLoad(world, state).Forget();
    return SceneLoadHandle(state);
}

}  // namespace engine
