#pragma once
// The composition root: starts the shared services in a fixed order, requests the first scene and
// from then on survives every scene load. Everything else reaches the shared services through
// EntryPoint::Instance().
//
// References are set by the boot scene's builder (content) before the first frame. A reference
// whose service has not been built is left empty; start-up logs what is absent and goes on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/core/Configs.h"
#include "game/core/CursorLock.h"
#include "game/core/GameplayType.h"
#include "game/core/MapType.h"
#include "game/core/MonsterType.h"
#include "game/core/Scenes.h"
#include "game/level/PlayerMonster.h"

class AudioPooler;
class Curtain;
class SceneLoader;
class AdController;
class GamesService;
class FxPooler;
class LocalizationService;
class OnlineInterfaceManager;
class SaveLoad;
struct Progress;
struct CurrencyConfigs;
struct BoostersConfig;
struct AchivConfigsData;
struct EmotionList;
namespace PrefabManagement {
class ObjectSpawnerSystem;
}

class EntryPoint : public engine::Component {
public:
    // ---- references set in the boot scene ----
    engine::Ref<::AudioPooler> _audioPooler;
    engine::Ref<::Curtain> _curtain;
    engine::Ref<::AdController> _adController;
    std::shared_ptr<::Configs> _configs = std::make_shared<::Configs>();
    std::shared_ptr<::CurrencyConfigs> _currencyConfigs;
    engine::Ref<::SceneLoader> _sceneLoader;
    engine::Ref<PrefabManagement::ObjectSpawnerSystem> _objectSpawner;
    engine::Ref<::FxPooler> _fxPooler;
    std::shared_ptr<::BoostersConfig> _boostersConfig;
    std::shared_ptr<::AchivConfigsData> _achivConfigsData;
    engine::Ref<::GamesService> _gamesService;
    // Character and HUD templates of the offline level (their roots carry Player and HUD).
    std::shared_ptr<engine::ObjectTemplate> _playerHud;
    std::shared_ptr<engine::ObjectTemplate> _player;
    std::vector<::PlayerMonster> _playerMonsters;

    static EntryPoint* Instance();

    // ---- accessors (never create anything) ----
    ::AudioPooler* AudioPooler() const { return _audioPooler.Get(); }
    ::AdController* AdController() const { return _adController.Get(); }
    ::Configs& Configs() const { return *_configs; }
    bool IsMobile() const { return _configs->isMobile; }
    ::CurrencyConfigs* CurrencyConfigs() const { return _currencyConfigs.get(); }
    ::SceneLoader* SceneLoader() const { return _sceneLoader.Get(); }
    PrefabManagement::ObjectSpawnerSystem* ObjectSpawner() const { return _objectSpawner.Get(); }
    ::FxPooler* FxPooler() const { return _fxPooler.Get(); }
    ::BoostersConfig* BoosterConfig() const { return _boostersConfig.get(); }
    ::GamesService* GamesService() const { return _gamesService.Get(); }
    const engine::ObjectTemplate* PlayerHud() const { return _playerHud.get(); }
    const engine::ObjectTemplate* Player() const { return _player.get(); }
    // The template of the first playable monster of that type; nullptr (logged) when none is listed.
    const engine::ObjectTemplate* GetMonster(::MonsterType monsterType) const;
    const engine::ObjectTemplate* CurrentMonster() const { return GetMonster(MonsterType); }

    ::SaveLoad& SaveLoad() const { return *saveLoad_; }
    void SetSaveLoad(std::shared_ptr<::SaveLoad> saveLoad) { saveLoad_ = std::move(saveLoad); }
    // The one saved record: always the one SaveLoad holds, so the two can never part.
    ::Progress& Progress() const;
    void SetProgress(std::shared_ptr<::Progress> progress);
    ::CursorLock& Cursor() { return cursor_; }
    ::LocalizationService* LocalizationService() const { return localization_.get(); }
    ::OnlineInterfaceManager* OnlineInterfaceManager() const { return onlineInterface_.Get(); }
    // The online interface root's object while it exists.
    engine::Entity* OnlineInterfaceObject() const { return onlineInterfaceEntity_.Get(); }
    ::EmotionList* EmotionList() const { return emotionList_.get(); }

    ::GameplayType GameplayType = ::GameplayType::Nibbet;
    ::MonsterType MonsterType = ::MonsterType::None;
    MapType currentMap = MapType::Town;

    engine::Event<> OnUpdate;
    // Raised by ClearOnline (the Menu scene's load) before the online interface goes: the online
    // layer's scene-kept objects, which game/core cannot name (the session service), end on it.
    engine::Event<> OnClearOnline;

    // ---- operations ----
    Scenes GetSceneByMap() const;
    bool CheckTutorial() const;
    void InitOnline();
    void ClearOnline();

    // The start-up flow, started on the root's first frame; exposed so tests can await it.
    engine::Task<void> StartUp();
    const engine::Task<void>& StartUpTask() const { return startUp_; }

    // Hooks
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Task<void> InitOnlineAsync();
    std::shared_ptr<::SaveLoad> saveLoad_;
    ::CursorLock cursor_;
    std::shared_ptr<::LocalizationService> localization_;
    engine::Ref<::OnlineInterfaceManager> onlineInterface_;
    engine::Ref<engine::Entity> onlineInterfaceEntity_;  // its object, destroyed by ClearOnline
    std::shared_ptr<::EmotionList> emotionList_;
    engine::Task<void> startUp_;
    int onlineGeneration_ = 0;  // a spawn that finishes after ClearOnline or a newer InitOnline is dropped
};
