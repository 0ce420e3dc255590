/*
 * Builds the first scene in two steps. BuildBootObjects creates the root entity and the loader,
 * spawner and curtain beneath it, and returns plain pointers to them in a BootObjects.
 * WireEntryPoint then stores those pointers on the EntryPoint and adds the remaining services, on
 * the root itself or on child entities. The achievement and currency data are made in code here
 * and handed to the EntryPoint through shared pointers.
 */
#include "content/scenes/BootScene.h"

#include "content/audio/GameAudio.h"
#include "content/game/LevelTemplates.h"
#include "content/game/PeripheryTemplates.h"
#include "content/localization/Translations.h"
#include "content/scenes/CurtainOverlay.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/audio/AudioPooler.h"
#include "game/core/ApplicationPause.h"
#include "game/core/Curtain.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/currency/CurrencyConfigs.h"
#include "game/input/UINavigationInput.h"
#include "game/services/AchivTypes.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/GDPR_Form.h"
#include "game/services/GamesService.h"

void SetUpSceneLoader(SceneLoader& loader) {
    loader.loadingScene = engine::SceneRef(SceneNames::Loading);
    // Emptying the list first lets the function run again on the same loader without leaving two
    // entries for a scene.
    loader.scenes.clear();
    for (Scenes s : {Scenes::Menu, Scenes::House, Scenes::Farm, Scenes::Saloon, Scenes::OnlineLobby})
        loader.scenes.push_back({s, engine::SceneRef(std::string(SceneName(s)))});
}

BootObjects BuildBootObjects(engine::Scene& scene) {
    BootObjects boot;
    boot.root = scene.CreateEntity("EntryPoint");
    boot.entryPoint = boot.root->AddComponent<EntryPoint>();
    boot.sceneLoader = scene.CreateEntity("SceneLoader", boot.root)->AddComponent<SceneLoader>();
    SetUpSceneLoader(*boot.sceneLoader);
    boot.objectSpawner =
        scene.CreateEntity("ObjectSpawner", boot.root)->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    boot.curtain = CurtainOverlay::Build(scene.GetWorld(), boot.root);
    return boot;
}

namespace {
std::shared_ptr<AchivConfigsData> Achievements() {
    auto data = std::make_shared<AchivConfigsData>();
    namespace ids = GamesServiceIds;
    // Row order matters: the position of a row becomes its AchivTypes value, so "Defeat" in the
    // fourth row gets 3. A row put in the middle shifts the type of every row after it. The second
    // column is the tail of a translation key, "Defeat" giving "Achievement.Defeat", and a key the
    // table lacks leaves the achievement without texts.
    const std::pair<const char*, const char*> kinds[] = {
        {ids::achievement, "FirstGame"},     {ids::achievement_2, "NibbetWin"},
        {ids::achievement_3, "GlimmokWin"},  {ids::achievement_4, "Defeat"},
        {ids::achievement_5, "Shopping"},    {ids::achievement_6, "Style"},
        {ids::achievement_7, "GlimmokKing"}, {ids::achievement_8, "Rich"},
        {ids::achievement_9, "Beginner"},    {ids::achievement_10, "Professional"},
        {ids::achievement_11, "Legend"},
    };
    int kind = 0;
    for (const auto& [id, name] : kinds)
        data->achievements.push_back(
            {static_cast<AchivTypes>(kind++), id, Translations::For(std::string("Achievement.") + name)});
    return data;
}

std::shared_ptr<CurrencyConfigs> Currencies() {
    auto c = std::make_shared<CurrencyConfigs>();
    c->softCurrencySprite = std::make_shared<engine::Sprite>("Coin");
    c->hardCurrencySprite = std::make_shared<engine::Sprite>("Flask");
    c->videoSprite = std::make_shared<engine::Sprite>("Video");
    // These channels count up to 255, unlike the curtain's cover colour, which is given from 0 to
    // 1.
    c->softColor = {255, 206, 64, 255};
    c->hardColor = {92, 214, 255, 255};
    c->videoColor = {255, 120, 180, 255};
    return c;
}
}  // namespace

// The root and the entry point are dereferenced without a check, so both must be set. The loader,
// spawner and curtain are only copied as pointers and go in before any further component is added.
void WireEntryPoint(const BootObjects& boot) {
    EntryPoint& root = *boot.entryPoint;
    engine::World& world = boot.root->GetWorld();
    root._sceneLoader = boot.sceneLoader;
    root._objectSpawner = boot.objectSpawner;
    root._curtain = boot.curtain;
    // The pooler's first frame reads the saved volumes, so it comes after the root.
    root._audioPooler = BuildAudioPooler(*boot.root);
    // Pointers reach the interface of every scene through the one event system kept with the root.
    boot.root->AddComponent<engine::EventSystem>();
    // A gamepad (or the keyboard) moves its selection through the UI map of the input description.
    boot.root->AddComponent<UINavigationInput>();

    engine::Entity* adverts = world.CreateEntity("Adverts", boot.root);
    auto* ads = adverts->AddComponent<AdController>();
    ads->consentForm = adverts->AddComponent<GDPR_Form>();
    root._adController = ads;
    // An advert takes the screen as on a phone: the game stands still under it.
    auto* pause = adverts->AddComponent<ApplicationPause>();
    // The lambda keeps a plain pointer to the pause component, so that component has to live as
    // long as the advert events can fire. Both sit on the Adverts entity, which ties their
    // lifetimes together.
    ads->OnAdvertOpened.AddContentListener(*pause, [pause] { pause->PauseGame(); });
    ads->OnAdvertClosed.AddContentListener(*pause, [pause] { pause->ResumeGame(); });

    root._gamesService = world.CreateEntity("GamesService", boot.root)->AddComponent<GamesService>();
    root._achivConfigsData = Achievements();
    root._currencyConfigs = Currencies();
    world.CreateEntity("Analytics", boot.root)->AddComponent<AnalyticsInit>();
    // The offline level: the hider, HUD and playable-monster templates and the boosters.
    LevelTemplates::WireEntryPoint(root);
    // The step and jump dust of every character.
    PeripheryTemplates::WireEntryPoint(root);
}

// The objects have to exist before the wiring, and BootObjects passes them from one step to the
// other.
void BuildBootScene(engine::Scene& scene) { WireEntryPoint(BuildBootObjects(scene)); }
