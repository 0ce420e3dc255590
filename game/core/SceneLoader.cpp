/*
 * Changes scenes by way of a loading scene. LoadGameplay closes the curtain, whose OnShow event
 * leads to TryLoadScene; that claims isBusy, releases the handles of the previous change and
 * starts a routine. The routine brings up the loading scene, reports progress and then loads the
 * target. isBusy stays set until the routine ends, so a request made meanwhile is dropped.
 */
#include "game/core/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Curtain.h"
#include "game/core/EntryPoint.h"

using engine::Log;
using engine::Str;

void SceneLoader::Init(Curtain* curtain) {
    _curtain = curtain;
    // Drops the subscription to an earlier curtain, so a repeated Init never leaves two, and Init
    // with null leaves none.
    curtainShown_.Reset();
    if (curtain) curtainShown_ = curtain->OnShow.Subscribe([this](Scenes scene) { OnCurtainShown(scene); });
}

void SceneLoader::LoadMenu() { LoadGameplay(Scenes::Menu); }

void SceneLoader::LoadGameplay(Scenes scene) {
    if (!_curtain) {
        Log::Error(Str("SceneLoader has no curtain; ", SceneName(scene), " is loaded without it"));
        LoadScene(scene);
        return;
    }
    _curtain->ShowCurtain(scene);
}

// The result can be ignored here: this path closed no curtain, so a refusal leaves none to reopen,
// unlike in OnCurtainShown.
void SceneLoader::LoadScene(Scenes scene) { TryLoadScene(scene); }

void SceneLoader::OnCurtainShown(Scenes scene) {
    if (TryLoadScene(scene)) return;
    // The curtain has closed and no change follows: open it again.
    if (_curtain) _curtain->HideCurtain();
}

bool SceneLoader::TryLoadScene(Scenes scene) {
    if (isBusy) {
        Log::Warning(Str("SceneLoader is busy; the request for ", SceneName(scene), " is dropped."));
        return false;
    }
    isBusy = true;
    CheckOnline(scene);
    const SceneToLoad* entry = FindEntry(scene);
    if (!entry) {
        Log::Error(Str("Scene ", SceneName(scene), " not found in the list."));
        isBusy = false;
        return false;
    }
    ReleaseResources();
    // On 0 no routine runs, and the routine is what normally clears isBusy, so the flag is cleared
    // here or later requests would all be dropped.
    if (StartRoutine(LoadWithLoadingScreen(entry->sceneReference)) == 0) {
        Log::Error(Str("SceneLoader could not start loading ", SceneName(scene), "."));
        isBusy = false;
        return false;
    }
    return true;
}

void SceneLoader::CheckOnline(Scenes scene) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    if (scene == Scenes::Menu)
        root->ClearOnline();
    else if (scene == Scenes::OnlineLobby)
        root->InitOnline();
}

const SceneToLoad* SceneLoader::FindEntry(Scenes scene) const {
    for (const SceneToLoad& entry : scenes)
        if (entry.scene == scene) return &entry;
    return nullptr;
}

engine::SceneRef SceneLoader::GetSceneReference(Scenes scene) const {
    const SceneToLoad* entry = FindEntry(scene);
    return entry ? entry->sceneReference : engine::SceneRef();
}

engine::Scene& SceneLoader::currentScene() const { return GetWorld().ActiveScene(); }

engine::Routine SceneLoader::LoadWithLoadingScreen(engine::SceneRef target) {
    loadingSceneHandle = engine::LoadSceneAsync(GetWorld(), loadingScene);
    const engine::SceneLoadHandle loading = loadingSceneHandle;
    co_await engine::WaitUntil{[&loading] { return !loading.IsValid() || loading.IsDone(); }};
    // Opened before the result is checked, so a failed load does not leave the screen covered.
    if (_curtain) _curtain->HideCurtain();
    if (!loading.IsValid() || !loading.Succeeded()) {
        Log::Error("Failed to load loading scene.");
        isBusy = false;
        co_return;
    }

    // Three fixed steps of one real second each: about 3 s pass here before the target starts
    // loading, even at time scale 0.
    for (float progress : {0.1f, 0.15f, 0.2f}) {
        OnProgress.Raise(progress);
        co_await engine::WaitRealSeconds{1.0f};
    }

    currentSceneHandle = engine::LoadSceneAsync(GetWorld(), target);
    const engine::SceneLoadHandle current = currentSceneHandle;
    sceneLoaded_ =
        current.Completed().Add(*this, [this](const engine::SceneLoadHandle& h) { OnSceneLoaded(h); });
    while (true) {
        if (!current.IsValid() || current.IsDone()) {
            if (!current.Succeeded()) Log::Error("Failed to load main scene.");
            // The loading scene's handle is held until the target has finished, whether or not it
            // succeeded. The target's own handle stays until the next change releases it.
            ReleaseLoadingScene();
            isBusy = false;
            co_return;
        }
        co_await engine::WaitSeconds{1.0f};
        OnProgress.Raise(current.PercentComplete());
    }
}

void SceneLoader::OnSceneLoaded(const engine::SceneLoadHandle& handle) {
    if (_curtain) _curtain->HideCurtain();
    handle.Completed().Remove(sceneLoaded_);
    sceneLoaded_ = 0;
    // The new scene starts at normal speed whatever the old one left behind; a paused
    // ApplicationPause keeps this 1 for its resume.
    GetWorld().SetTimeScale(1.0f);
}

void SceneLoader::ReleaseLoadingScene() {
    Log::Info("Realese loading scene");
    loadingSceneHandle.Release();
    loadingSceneHandle = {};
}

void SceneLoader::UnloadCurrentScene() {
    currentSceneHandle.Release();
    currentSceneHandle = {};
}

void SceneLoader::ReleaseResources() {
    ReleaseLoadingScene();
    UnloadCurrentScene();
}
