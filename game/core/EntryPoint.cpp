#include "game/core/EntryPoint.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/localization/LocalizationService.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"
#include "game/persistence/SaveLoad.h"

namespace {
// The running root. A Ref, so a destroyed root (a test's, or at shutdown) reads as absent.
engine::Ref<EntryPoint> gInstance;
}  // namespace

EntryPoint* EntryPoint::Instance() { return gInstance.Get(); }

::Progress& EntryPoint::Progress() const { return saveLoad_->Progress(); }
void EntryPoint::SetProgress(std::shared_ptr<::Progress> progress) {
    if (progress) saveLoad_->SetProgress(*progress);
}

Scenes EntryPoint::GetSceneByMap() const {
    switch (currentMap) {
        case MapType::Town: return Scenes::House;
        case MapType::Farm: return Scenes::Farm;
        case MapType::Saloon: return Scenes::Saloon;
        default: return Scenes::Menu;
    }
}

bool EntryPoint::CheckTutorial() const {
    return saveLoad_ && saveLoad_->Progress().globalProgress.tutorialStep == ::GameplayType::Nibbet;
}

void EntryPoint::OnFirstFrame() {
    startUp_ = StartUp();
    startUp_.Forget();
}

void EntryPoint::OnFrame() { OnUpdate.Raise(); }

void EntryPoint::OnDestroyed() { ClearOnline(); }

engine::Task<void> EntryPoint::StartUp() {
    // 1. A second root removes itself before touching anything.
    if (EntryPoint* existing = Instance(); existing && existing != this) {
        engine::Destroy(&GetEntity());
        co_return;
    }
    // 2. Publish the root and the platform flag: the fresh record reads its defaults through them.
    gInstance = this;
    _configs->isMobile = engine::Application::Services().IsMobilePlatform();
    // 3. The saved record.
    saveLoad_ = std::make_shared<::SaveLoad>();
    // 4. The cursor lock is a member. 5. Localization, in the saved language.
    localization_ = std::make_shared<::LocalizationService>(saveLoad_->ProgressPtr());
    // 6. Curtain and scene loader.
    if (!_sceneLoader) engine::Log::Info("EntryPoint: no scene loader in this build; scenes load directly");
    // 7. Games service: a failure there never stops start-up.
    if (auto* games = _gamesService.Get()) {
        try {
            games->Construct(_achivConfigsData);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "EntryPoint: games service");
        }
    } else {
        engine::Log::Info("EntryPoint: no games service in this scene");
    }
    // 8. Object templates.
    if (!_objectSpawner) engine::Log::Info("EntryPoint: no object spawner in this build");
    engine::Ref<EntryPoint> self = this;
    if (!self) co_return;
    // Adverts are set up before the first scene can ask for one.
    if (auto* ads = _adController.Get()) ads->Construct();
    // 9. Save once: after a first run the store holds a record.
    saveLoad_->SaveProgress();
    // 10. The first real scene.
    const Scenes first = CheckTutorial() ? Scenes::House : Scenes::Menu;
    GetWorld().LoadScene(SceneName(first));
    // 11. Only now does the root survive scene loads.
    engine::DontDestroyOnLoad(&GetEntity());
}

void EntryPoint::InitOnline() {
    if (onlineInterface_) return;
    engine::Log::Error("EntryPoint: InitOnline: the online layer is not part of this build");
}

void EntryPoint::ClearOnline() {
    ++onlineGeneration_;  // a spawn still under way is dropped when it arrives
    engine::Destroy(onlineInterfaceEntity_.Get());
    onlineInterfaceEntity_.Reset();
    onlineInterface_.Reset();
}
