#pragma once
// Every change between the menu, the levels and the online lobby. A change first brings in the
// loading scene, over which the curtain opens and the progress bar fills, then the target scene,
// which replaces it.
//
// Two ways in: LoadMenu and LoadGameplay close the curtain first, and its closing animation starts
// the change (Curtain::OnShow -> LoadScene); LoadScene changes at once without closing it.
//
// One change at a time: a request while a change is under way is dropped, with a warning. A change
// that cannot start (busy, or no entry for the scene) after the curtain has closed opens the curtain
// again, so it never stays closed over a live scene. Every way a change ends (no entry for the
// scene, a failed loading scene, a failed target) logs and leaves the loader idle again, so later
// requests are served.
//
// Timeline of a change (its waits run on the loader's routine):
//   1. the loading scene is loaded, replacing the loaded scenes; once it is in, the curtain opens
//   2. progress 0.1, 0.15 and 0.2, each followed by one second of real time
//   3. the target scene is loaded, replacing the loading scene; when it is in, the curtain opens
//      and the time scale becomes 1 (ending a pause left by the previous scene)
//   4. until then, and once more after, the progress is the target load's fraction, once per
//      second of game time; then the loading scene's handle is released and the loader is idle.
// Releasing a scene handle empties it (engine/assets/SceneLoadHandle.h); the scenes stay as they are.
#include <vector>

#include "engine/assets/SceneLoadHandle.h"
#include "engine/assets/SceneRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/core/SceneToLoad.h"
#include "game/core/Scenes.h"

class Curtain;

class SceneLoader : public engine::Component {
public:
    // ---- set in the scene ----
    engine::SceneRef loadingScene;
    std::vector<SceneToLoad> scenes;  // the first entry for a value is used

    // Keeps the curtain and starts changes from its OnShow. Called once by start-up.
    void Init(Curtain* curtain);
    void LoadMenu();
    void LoadGameplay(Scenes scene);
    void LoadScene(Scenes scene);

    engine::Event<float> OnProgress;  // 0..1

    engine::Scene& currentScene() const;  // the engine's active scene
    engine::SceneRef GetSceneReference(Scenes scene) const;
    void ReleaseResources();
    bool IsBusy() const { return isBusy; }

    const engine::SceneLoadHandle& LoadingSceneHandle() const { return loadingSceneHandle; }
    const engine::SceneLoadHandle& CurrentSceneHandle() const { return currentSceneHandle; }

private:
    // False when the request was dropped or found no scene entry.
    bool TryLoadScene(Scenes scene);
    void OnCurtainShown(Scenes scene);
    void CheckOnline(Scenes scene);
    const SceneToLoad* FindEntry(Scenes scene) const;
    engine::Routine LoadWithLoadingScreen(engine::SceneRef target);
    void OnSceneLoaded(const engine::SceneLoadHandle& handle);
    void ReleaseLoadingScene();
    void UnloadCurrentScene();

    engine::SceneLoadHandle loadingSceneHandle;
    engine::SceneLoadHandle currentSceneHandle;
    engine::SubscriptionId sceneLoaded_ = 0;
    engine::Ref<Curtain> _curtain;
    engine::Subscription curtainShown_;
    bool isBusy = false;
};
