// The content's scenes, curtain overlay, loading scene and template database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/BootScene.h"
#include "content/scenes/CurtainOverlay.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/PrefabDatabaseAsset.h"
#include "content/scenes/SceneNames.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/Curtain.h"
#include "game/core/EntryPoint.h"
#include "game/core/MonsterType.h"
#include "game/core/ProgressBar.h"
#include "game/core/SceneLoader.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// Frame length in seconds given to Step, so the loops of five steps below cover 0.5 s.
constexpr double kDt = 0.1;

// Fills the fixture's world and the scoped asset database before a test body runs, so tests can
// load scenes by name or index and look up templates without setting anything up themselves.
class Content : public testing_support::GameFixture {
protected:
    engine::ScopedAssets assets;
    void SetUp() override { RegisterGameContent(*world, assets.Database()); }

    // Reaches the image that covers the screen through the curtain's child named "Cover". The
    // child and its Image must exist, because both lookups are dereferenced directly.
    engine::Image& Cover(Curtain& curtain) {
        return *curtain.GetEntity().Transform().Find("Cover")->GetEntity().GetComponent<engine::Image>();
    }
};
}  // namespace

TEST_F(Content, RegistersTheScenesAndTheBuildListWithoutReplacingFilledScenes) {
    engine::World other(clock);
    // Registered before the content on purpose: this House already has a builder, and the later
    // call must leave it in place. The entity name serves as the mark to look for.
    other.RegisterScene("House", [](engine::Scene& s) { s.CreateEntity("HouseLevel"); });
    RegisterGameContent(other, assets.Database());
    // The index matters as well as the name, since other code loads by position: the next test
    // starts the game with LoadScene(0), which has to mean Boot.
    EXPECT_EQ(other.SceneNameAt(0), "Boot");
    EXPECT_EQ(other.SceneNameAt(1), SceneNames::OnlineMatch);
    EXPECT_EQ(other.SceneNameAt(2), SceneNames::OnlineRoom);
    for (const char* name : {"Boot", "Loading", "Menu", "House", "Farm", "Saloon", "OnlineLobby"})
        EXPECT_TRUE(other.HasScene(name)) << name;
    // Loading House and running one frame executes the builder that was kept. Finding HouseLevel
    // shows that RegisterGameContent did not put its own version over it.
    other.LoadScene("House");
    other.Frame();
    EXPECT_NE(other.FindEntity("HouseLevel"), nullptr);
    EXPECT_TRUE(assets.Database().Contains(PrefabKeys::PrefabDataBaseKey));
}

TEST_F(Content, TheBootSceneHoldsTheRootWithItsServicesWiredAndReachesTheFirstScene) {
    world->LoadScene(0);
    Step(kDt);
    auto* root = world->FindObjectOfType<EntryPoint>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->SceneLoader(), nullptr);
    ASSERT_NE(root->ObjectSpawner(), nullptr);
    ASSERT_TRUE(root->_curtain);
    EXPECT_TRUE(root->SceneLoader()->Transform().IsChildOf(root->Transform()));
    EXPECT_TRUE(root->_curtain->Transform().IsChildOf(root->Transform()));
    const SceneLoader& loader = *root->SceneLoader();
    EXPECT_EQ(loader.loadingScene.Name(), SceneNames::Loading);
    // The names must agree in two places: the reference stored in the loader and the scene
    // registered in the world. A reference that matches SceneName but has no registered scene
    // would fail only when a player goes there.
    for (Scenes s : {Scenes::Menu, Scenes::House, Scenes::Farm, Scenes::Saloon, Scenes::OnlineLobby}) {
        EXPECT_EQ(loader.GetSceneReference(s).Name(), SceneName(s));
        EXPECT_TRUE(world->HasScene(loader.GetSceneReference(s).Name()));
    }
    // OnlineSession is the exception: the loader holds no valid reference for it, so it cannot be
    // reached like the scenes above.
    EXPECT_FALSE(loader.GetSceneReference(Scenes::OnlineSession).IsValid());

    // A first start (empty store) goes to the House level; the root and its services stay.
    engine::Ref<SceneLoader> kept = root->SceneLoader();
    // Gives the start up to 15 simulated seconds. Waiting for the name alone would not be enough,
    // because House can be active while the loader is still busy.
    for (double t = 0; t < 15 && !(world->ActiveSceneName() == "House" && !kept->IsBusy()); t += kDt)
        Step(kDt);
    EXPECT_EQ(world->ActiveSceneName(), "House");
    ASSERT_TRUE(kept);
    // Compares addresses: the loader has to live in the world's kept scene, which is what carries
    // it across scene changes.
    EXPECT_EQ(&kept->GetEntity().GetScene(), &world->KeptScene());
}

TEST_F(Content, TheCurtainStartsClosedAndMovesOnRealTimeAtTimeScaleZero) {
    engine::Entity* holder = world->CreateEntity("Holder");
    Curtain* curtain = CurtainOverlay::Build(*world, holder);
    std::vector<Scenes> shown;
    curtain->OnShow.Add([&](Scenes s) { shown.push_back(s); });
    Step(kDt);
    EXPECT_FLOAT_EQ(Cover(*curtain).GetColor().a, 1.0f);
    EXPECT_TRUE(Cover(*curtain).Enabled());
    // From here on scaled time stands still, so any movement of the cover comes from real time.
    world->SetTimeScale(0.0f);
    curtain->HideCurtain();
    for (int i = 0; i < 5; ++i) Step(kDt);
    EXPECT_FLOAT_EQ(Cover(*curtain).GetColor().a, 0.0f);
    EXPECT_FALSE(Cover(*curtain).Enabled());  // open: nothing drawn, nothing blocked
    // Closing is checked in two parts. After 0.2 s the cover is already enabled but OnShow has not
    // been raised; after 0.5 s it is opaque and the listener has received Farm exactly once.
    curtain->ShowCurtain(Scenes::Farm);
    Step(kDt);
    Step(kDt);
    EXPECT_TRUE(Cover(*curtain).Enabled());
    EXPECT_TRUE(shown.empty());
    for (int i = 0; i < 3; ++i) Step(kDt);
    EXPECT_FLOAT_EQ(Cover(*curtain).GetColor().a, 1.0f);
    EXPECT_EQ(shown, std::vector<Scenes>{Scenes::Farm});  // raised once closed
    // A positive sort order places the curtain above canvases of order 0.
    EXPECT_GT(Cover(*curtain).GetCanvas()->SortOrder(), 0);
}

TEST_F(Content, AChangeThroughTheCurtainPassesTheLoadingSceneAndItsBar) {
    engine::Entity* holder = world->CreateEntity("Holder");
    // The holder is kept across scene loads, and the curtain and loader are built beneath it.
    // Otherwise they would go away with the scene that the change replaces.
    world->DontDestroyOnLoad(holder);
    Curtain* curtain = CurtainOverlay::Build(*world, holder);
    auto* loader = world->CreateEntity("Loader", holder)->AddComponent<SceneLoader>();
    // The loader needs its scene references and its curtain before the first load, so both calls
    // come ahead of LoadGameplay.
    SetUpSceneLoader(*loader);
    loader->Init(curtain);
    // Starts from a paused game, as after a result screen. The change must still run through, and
    // the time scale must be back at 1 when Saloon is reached.
    world->SetTimeScale(0.0f);
    loader->LoadGameplay(Scenes::Saloon);
    bool sawBar = false;
    for (double t = 0; t < 10 && world->ActiveSceneName() != "Saloon"; t += kDt) {
        Step(kDt);
        if (world->ActiveSceneName() == SceneNames::Loading) {
            auto* bar = world->FindObjectOfType<ProgressBar>();
            // Overwritten on each step spent in the loading scene, so the final value describes
            // the last such step: a bar exists, has its image and fills horizontally.
            sawBar = bar && bar->bar && bar->bar->FillMethod() == engine::FillMethod::Horizontal;
        }
    }
    EXPECT_TRUE(sawBar);
    EXPECT_EQ(world->ActiveSceneName(), "Saloon");
    EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f);
    // Saloon becomes active while the curtain may still be closed; another 0.5 s lets it open.
    for (int i = 0; i < 5; ++i) Step(kDt);
    EXPECT_FALSE(Cover(*curtain).Enabled());
}

TEST_F(Content, TheTemplateDatabaseNamesEveryKeyAndWarnsAsDesigned) {
    std::vector<std::string> keys;
    for (const auto& entry : PrefabDatabaseAsset::Entries()) {
        EXPECT_TRUE(entry.prefab.IsValid()) << entry.key;
        keys.push_back(entry.key);
    }
    // These three have entries in the database but are not taken from PrefabKeys::AllKeys, so they
    // are listed by hand. EmotionList is the reverse: a key without an entry.
    std::vector<std::string> expected = {"PathRenderer", "Tutorial", "OnlineMonsterPlayer"};
    for (const std::string& key : PrefabKeys::AllKeys())
        if (key != "EmotionList") expected.push_back(key);
    // Monster values run from 1 to 11; 0 gets no template.
    for (int m = 1; m <= 11; ++m) expected.emplace_back(MonsterTypeName(static_cast<MonsterType>(m)));
    for (const std::string& key : expected) EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    // A count of one per expected key rules out missing and repeated names, and the total of 13 +
    // 3 + 11 = 27 leaves no room for extra ones.
    EXPECT_EQ(keys.size(), 13u + 3u + 11u);

    auto* spawner = world->CreateEntity("Spawner")->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    // Capturing starts before InitializeAsync so that no warning is missed. The two steps after it
    // let the asset load finish, as loads complete on a later frame.
    LogCapture log;
    engine::Task<void> init = spawner->InitializeAsync(nullptr);
    Steps(2);
    ASSERT_TRUE(spawner->IsInitialized());
    // Warnings arise in both directions: 14 entries unknown to PrefabKeys (11 monsters and 3
    // others) and 1 key without an entry, 15 in all. The missing key is reported last.
    std::vector<std::string> warnings;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Warning) warnings.push_back(e.text);
    // the monsters, "OnlineMonsterPlayer", "PathRenderer" and "Tutorial"; "EmotionList"
    EXPECT_EQ(warnings.size(), 15u);
    EXPECT_EQ(warnings.back(), "Key 'EmotionList' from PrefabKeys is missing in _prefabDict.");
}
