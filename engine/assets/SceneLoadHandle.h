#pragma once
// Asynchronous scene loads by reference, over World::LoadScene.
//
//   SceneLoadHandle h = LoadSceneAsync(world, SceneRef("Menu"));
//   h.Completed().Add([](const SceneLoadHandle& done) { ... });  // or co_await h.Completion()
//
// A load replaces every loaded scene; entities kept across loads stay (World.h). It runs over frames:
//   the frame it is asked for   PercentComplete() 0
//   the next frame (routines)   the scene is requested from the world: 0.9
//   the end of that frame       the world activates it: 1, IsDone(), Succeeded(), Completed raised
// A reference to no registered scene fails in the same frame the request would have been made.
// A load fails, too, when the world activates another scene in its place (a later request won).
// Completed is raised once, with the handle, after the new scene's builder has run; handlers added
// after completion are not called (read IsDone()). Completion() completes then, success or not.
//
// Release() empties the handle for every copy of it: IsValid() turns false and nothing more is
// reported. A load not yet requested from the world is dropped and never requested; a scene that
// is already loaded stays loaded (scenes are replaced only by loading another one).
#include <memory>
#include <string>

#include "engine/assets/SceneRef.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {

class World;
class SceneLoadHandle;

namespace detail {
struct SceneLoadState;
}

class SceneLoadHandle {
public:
    SceneLoadHandle() = default;

    // Holds a load that has not been released.
    bool IsValid() const;
    bool IsDone() const;
    bool Succeeded() const;
    float PercentComplete() const;
    const std::string& SceneName() const;
    const std::string& Error() const;  // why the load failed; empty otherwise

    // Raised once when the load ends, successfully or not. An empty handle gives an event that is
    // never raised.
    Event<const SceneLoadHandle&>& Completed() const;
    // Completes when the load ends (never fails: read Succeeded()). An empty or released handle
    // gives a task that has completed.
    Task<void> Completion() const;

    // Awaiters of Completion() resume at once.
    void Release();

    // A view of a load's state; LoadSceneAsync makes the states.
    explicit SceneLoadHandle(std::shared_ptr<detail::SceneLoadState> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<detail::SceneLoadState> state_;
};

SceneLoadHandle LoadSceneAsync(World& world, const SceneRef& scene);

}  // namespace engine
