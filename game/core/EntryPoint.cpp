#include "game/core/EntryPoint.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/Curtain.h"
#include "game/core/EmotionList.h"
#include "game/core/OnlineInterfaceRoot.h"
#include "game/core/SceneLoader.h"
#include "game/localization/LocalizationService.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"

namespace {
// The running root of each world. A Ref, so a destroyed root (a test's, or at shutdown) reads as
// absent.
engine::PerWorld<engine::Ref<EntryPoint>> gInstance;
}  // namespace

EntryPoint* EntryPoint::Instance() { return gInstance->Get(); }

::Progress& EntryPoint::Progress() const { return saveLoad_->Progress(); }
void EntryPoint::SetProgress(std::shared_ptr<::Progress> progress) {
    if (progress) saveLoad_->SetProgress(*progress);
}

const engine::ObjectTemplate* EntryPoint::GetMonster(::MonsterType monsterType) const {
    for (const ::PlayerMonster& entry : _playerMonsters)
        if (entry.monsterType == monsterType && entry.player) return entry.player.get();
    engine::Log::Error(
        engine::Str("EntryPoint: no playable monster template for ", MonsterTypeName(monsterType)));
    return nullptr;
}

Scenes EntryPoint::GetSceneByMap() const {
    switch (currentMap) {
        case MapType::Town:
            return Scenes::House;
        case MapType::Farm:
            return Scenes::Farm;
        case MapType::Saloon:
            return Scenes::Saloon;
        default:
            return Scenes::Menu;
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
    *gInstance = this;
    _configs->isMobile = engine::Application::Services().IsMobilePlatform();
    // 3. The saved record.
    saveLoad_ = std::make_shared<::SaveLoad>();
    // 4. The cursor lock is a member. 5. Localization, in the saved language.
    localization_ = std::make_shared<::LocalizationService>(saveLoad_->ProgressPtr());
    // 6. Curtain and scene loader.
    if (auto* loader = _sceneLoader.Get())
        loader->Init(_curtain.Get());
    else
        engine::Log::Warning("EntryPoint: no scene loader in this scene; scenes load directly");
    if (auto* curtain = _curtain.Get()) curtain->HideCurtain();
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
    // 8. Object templates (a failed load is logged there and start-up goes on).
    engine::Ref<EntryPoint> self = this;
    if (auto* spawner = _objectSpawner.Get())
        co_await spawner->InitializeAsync(this);
    else
        engine::Log::Warning("EntryPoint: no object spawner in this scene");
    if (!self) co_return;
    // Adverts are set up before the first scene can ask for one.
    if (auto* ads = _adController.Get()) ads->Construct();
    // 9. Save once: after a first run the store holds a record.
    saveLoad_->SaveProgress();
    // 10. The first real scene.
    if (auto* loader = _sceneLoader.Get()) {
        if (CheckTutorial())
            loader->LoadGameplay(Scenes::House);
        else
            loader->LoadMenu();
    } else {
        GetWorld().LoadScene(SceneName(CheckTutorial() ? Scenes::House : Scenes::Menu));
    }
    // 11. Only now does the root survive scene loads.
    engine::DontDestroyOnLoad(&GetEntity());
}

void EntryPoint::InitOnline() {
    if (onlineInterfaceEntity_) return;
    InitOnlineAsync().Forget();
}

engine::Task<void> EntryPoint::InitOnlineAsync() {
    const int generation = ++onlineGeneration_;
    engine::Ref<EntryPoint> self = this;
    auto* spawner = _objectSpawner.Get();
    if (!spawner) {
        engine::Log::Error("EntryPoint: InitOnline: no object spawner");
        co_return;
    }
    PrefabManagement::TemplatePtr made =
        co_await spawner->GetGameobject(PrefabKeys::GameplayKeys::OnlineInterfaceManager);
    // A result that arrives after ClearOnline, a newer InitOnline or the root's end is not kept.
    if (!self || generation != onlineGeneration_ || !made) co_return;
    engine::Entity* root = made->Instantiate(GetWorld(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!root) co_return;
    root->Transform().SetParent(&GetEntity().Transform(), true);  // survives scene loads with the root
    onlineInterfaceEntity_ = root;
    auto* hub = root->GetComponent<OnlineInterfaceRoot>();
    if (!hub) {
        engine::Log::Error("EntryPoint: InitOnline: the online interface template has no hub");
        co_return;
    }
    engine::Ref<OnlineInterfaceRoot> hubRef = hub;
    onlineInterface_ = hub->Hub();
    // Each start of the online layer loads the emote list again; the hub's emote panel reads it.
    if (auto* assets = _objectSpawner.Get()) {
        std::shared_ptr<::EmotionList> emotions =
            co_await assets->LoadGameAssetAsync<::EmotionList>(PrefabKeys::GameplayKeys::EmotionList);
        if (!self || generation != onlineGeneration_ || !hubRef) co_return;
        if (emotions) emotionList_ = std::move(emotions);
    }
    hubRef->Init();
}

void EntryPoint::ClearOnline() {
    OnClearOnline();
    ++onlineGeneration_;  // a spawn still under way is dropped when it arrives
    engine::Destroy(onlineInterfaceEntity_.Get());
    onlineInterfaceEntity_.Reset();
    onlineInterface_.Reset();
}
