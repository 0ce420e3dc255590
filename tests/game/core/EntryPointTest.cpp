// Start-up of the composition root on an in-memory store and fake platform services.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Fakes.h"
#include "engine/services/PlatformServices.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/core/ApplicationPause.h"
#include "game/core/EmotionList.h"
#include "game/core/EntryPoint.h"
#include "game/core/OnlineInterfaceRoot.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// Starts the composition root in a world of empty scenes and checks what start-up leaves in the
// store, the log and the active scene. Start-up runs on the root's first frame, so the store, the
// platform and the root's service fields have to be set before the first step. Scene changes and
// asset loads finish on later frames, which is why the tests step on before they look. The
// remaining tests take a running root, or just the world, and try the online hub, the cursor, the
// map look-up and the pause.
class StartUp : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // The scene builders do nothing, since these tests look only at the name of the active
        // scene.
        for (const char* name : {"Boot", "Menu", "House"}) world->RegisterScene(name, [](engine::Scene&) {});
        world->SetBuildList({"Boot"});
    }
    // The returned pointer stays usable after the change of scene, because start-up moves the
    // root's entity into the kept scene.
    EntryPoint* Boot() {
        auto* root = world->CreateEntity("EntryPoint")->AddComponent<EntryPoint>();
        Step();  // first frame: start-up runs
        Step();  // end of the next frame: the first scene is active
        return root;
    }
};
}  // namespace

TEST_F(StartUp, EmptyStoreSavesOnceAndAsksForTheHouseLevel) {
    EntryPoint* root = Boot();
    EXPECT_EQ(EntryPoint::Instance(), root);
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(world->ActiveSceneName(), "House");
    EXPECT_TRUE(store->HasKey("Progress"));
    // Equal addresses mean the root hands out the record SaveLoad owns and not a copy, so a change
    // made through either is seen by both.
    EXPECT_EQ(&root->Progress(), &root->SaveLoad().Progress());
    EXPECT_EQ(&root->GetEntity().GetScene(), &world->KeptScene());  // survives from now on
}

TEST_F(StartUp, AThrowingGamesServiceIsLoggedAndStartUpGoesOn) {
    // Only Activate is overridden; the rest of the fake platform behaves as usual.
    struct Throwing : engine::FakeGamesPlatform {
        void Activate() override { throw std::runtime_error("games service down"); }
    };
    engine::ScopedPlatformServices services({nullptr, nullptr, std::make_shared<Throwing>(), nullptr});
    auto* entity = world->CreateEntity("EntryPoint");
    auto* root = entity->AddComponent<EntryPoint>();
    // The component goes into the root's field before the first step, because start-up uses it
    // there.
    root->_gamesService = entity->AddComponent<GamesService>();
    LogCapture log;
    Steps(2);
    // The exception's own text must reach the error log, and the save and the scene change below
    // must still follow, so the exception may not leave start-up.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "games service down"));
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(world->ActiveSceneName(), "House");
}

TEST_F(StartUp, AdvertsAreSetUpBeforeTheFirstSceneIsAsked) {
    auto ads = std::make_shared<engine::FakeAdvertService>();
    engine::ScopedPlatformServices services({ads, nullptr, nullptr, nullptr});
    auto* entity = world->CreateEntity("EntryPoint");
    auto* root = entity->AddComponent<EntryPoint>();
    root->_adController = entity->AddComponent<AdController>();
    // One step only: the first scene becomes active at the end of the next frame, so adverts that
    // are ready by now were set up before it.
    Step();
    EXPECT_TRUE(ads->initialized);
    EXPECT_TRUE(root->AdController()->IsConstructed());
}

TEST_F(StartUp, AFailingTemplateDatabaseStillSavesAndAsksForAScene) {
    auto* entity = world->CreateEntity("EntryPoint");
    auto* root = entity->AddComponent<EntryPoint>();
    root->_objectSpawner = entity->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    LogCapture log;  // nothing registered under "PrefabDataBase"
    Steps(4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load PrefabDatabase."));
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(world->ActiveSceneName(), "House");
}

TEST_F(StartUp, OnlineRootIsMadeOnceAndASpawnThatArrivesAfterClearOnlineIsDropped) {
    auto online = std::make_shared<engine::ObjectTemplate>("OnlineInterfaceManager");
    // A spawn by name takes two hops: the database maps "OnlineInterfaceManager" to a reference,
    // and the reference leads to the template registered here.
    engine::Assets::Database().Register<engine::ObjectTemplate>("Templates/Online",
                                                                [online] { return online; });
    engine::Assets::Database().Register<PrefabManagement::PrefabDatabase>("PrefabDataBase", [] {
        return std::make_shared<PrefabManagement::PrefabDatabase>(PrefabManagement::PrefabDatabase{
            {{"OnlineInterfaceManager", engine::TemplateRef("Templates/Online")}}});
    });
    auto* entity = world->CreateEntity("EntryPoint");
    auto* root = entity->AddComponent<EntryPoint>();
    root->_objectSpawner = entity->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    Steps(4);
    // Counts by name over the whole world, each match adding 1, so a stray second copy that the
    // root no longer points to would still show up.
    auto onlineObjects = [&] {
        int n = 0;
        world->ForEachEntity([&](engine::Entity& e) { n += e.Name() == "OnlineInterfaceManager"; });
        return n;
    };
    root->InitOnline();
    // Nothing exists yet to destroy, so clearing has to cancel the pending request; otherwise the
    // template would arrive within the next four frames and leave a hub nobody wants.
    root->ClearOnline();  // before the template has loaded
    Steps(4);
    EXPECT_EQ(onlineObjects(), 0);
    EXPECT_EQ(root->OnlineInterfaceObject(), nullptr);

    root->InitOnline();
    root->InitOnline();  // a second request while the first loads: only the newest is kept
    Steps(4);
    EXPECT_EQ(onlineObjects(), 1);
    ASSERT_NE(root->OnlineInterfaceObject(), nullptr);
    // As a child of the root's entity, the hub lives on with the root when scenes change.
    EXPECT_EQ(root->OnlineInterfaceObject()->Transform().Parent(), &entity->Transform());
    root->InitOnline();  // it exists: nothing changes
    Steps(4);
    EXPECT_EQ(onlineObjects(), 1);
    root->ClearOnline();
    Steps(1);
    EXPECT_EQ(onlineObjects(), 0);
}

TEST_F(StartUp, TutorialStepOneAsksForTheMenu) {
    // The record must be in the store before Boot, as start-up reads it there. It holds nothing
    // but the tutorial step, which is enough to turn the choice from House to Menu.
    store->SetString("Progress", R"({"globalProgress":{"tutorialStep":1}})");
    Boot();
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
}

TEST_F(StartUp, MobilePlatformGivesTheFreshRecordTheMobileSensitivity) {
    // Must be set before Boot: the fresh record gets its sensitivity and is saved during start-up.
    platform->isMobilePlatform = true;
    EntryPoint* root = Boot();
    EXPECT_TRUE(root->IsMobile());
    EXPECT_FLOAT_EQ(root->Progress().settings.sensitivity, root->Configs().mobileDefaultSens);
    // The stored text is checked as well as the record in memory. The closing comma keeps a longer
    // number such as 1.55 from matching.
    EXPECT_NE(store->GetString("Progress").find("\"sensitivity\":1.5,"), std::string::npos);
}

TEST_F(StartUp, ASecondRootDestroysItselfBeforeTouchingTheStore) {
    EntryPoint* first = Boot();
    auto* second = world->CreateEntity("EntryPoint2")->AddComponent<EntryPoint>();
    // The second root is destroyed during the steps, which would leave a raw pointer dangling; a
    // Ref turns empty and can still be tested.
    engine::Ref<EntryPoint> secondRef = second;
    Steps(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(EntryPoint::Instance(), first);
    // The one save is the first root's; a second root that got as far as saving would make it 2.
    EXPECT_EQ(store->SaveCount(), 1);
}

TEST_F(StartUp, ProgressStaysOneObjectAfterAReset) {
    EntryPoint* root = Boot();
    // Other code may hold on to this address, so a reset has to clear the record in place:
    // hardCurrency goes from 5 to 0 in the same object.
    Progress* before = &root->Progress();
    root->Progress().globalProgress.hardCurrency = 5;
    root->SaveLoad().ResetAllProgress();
    EXPECT_EQ(&root->Progress(), before);
    EXPECT_EQ(root->Progress().globalProgress.hardCurrency, 0);
}

TEST_F(StartUp, SceneByMapAndMonsterLookUps) {
    EntryPoint* root = Boot();
    // Map and scene names don't match one to one: Town leads to House and Western to Menu, so the
    // look-up can't go by name.
    const std::pair<MapType, Scenes> maps[] = {{MapType::Town, Scenes::House},
                                               {MapType::Farm, Scenes::Farm},
                                               {MapType::Saloon, Scenes::Saloon},
                                               {MapType::Western, Scenes::Menu}};
    for (auto [map, scene] : maps) {
        root->currentMap = map;
        EXPECT_EQ(root->GetSceneByMap(), scene);
    }
}

TEST_F(StartUp, CursorLockFollowsThePlatform) {
    EntryPoint* root = Boot();
    root->Cursor().Lock();
    root->Cursor().Unlock();
    EXPECT_EQ(platform->cursorLockCalls, (std::vector<bool>{true, false}));
    platform->cursorLockCalls.clear();
    // Changing the flag on a running root takes effect at the next call, so Lock looks at it when
    // called. The call list was emptied first, so it can show nothing but this one Lock.
    root->Configs().isMobile = true;
    root->Cursor().Lock();
    EXPECT_TRUE(platform->cursorLockCalls.empty());
}

TEST_F(StartUp, ApplicationPauseKeepsTheFirstScaleAndAResumeWithoutPauseChangesNothing) {
    auto* pause = world->CreateEntity("pause")->AddComponent<ApplicationPause>();
    int paused = 0, focused = 0;
    pause->OnPause.AddListener([&] { ++paused; });
    pause->OnFocus.AddListener([&] { ++focused; });
    pause->ResumeGame();  // no pause before: the kept 0 must not freeze the game
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    world->SetTimeScale(0.5f);
    pause->PauseGame();
    pause->PauseGame();  // a second pause keeps the first kept value
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    pause->ResumeGame();
    // The first pause kept 0.5. Had the second kept the 0 it found, this resume would have left
    // the game frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // Both events are raised on each call, whether or not the scale changes: two pauses, and two
    // resumes counting the one with no pause before it.
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(focused, 2);
}

TEST_F(StartUp, ApplicationPauseHoldsTimeStillAndResumesWithTheScaleTheGameLastAskedFor) {
    auto* pause = world->CreateEntity("pause")->AddComponent<ApplicationPause>();
    struct Case {
        const char* what;
        float asked;  // what the game asks for while paused
    };
    // Neither 1 nor 0 equals the 0.5 in force before the pause, so simply putting the old scale
    // back would fail both cases.
    for (const Case& c : {Case{"a finished scene load", 1.0f}, Case{"a result screen", 0.0f}}) {
        SCOPED_TRACE(c.what);
        world->SetTimeScale(0.5f);
        pause->PauseGame();
        world->SetTimeScale(c.asked);
        // The scale asked for is held back, not lost: the world still reads 0 here and takes the
        // new value on resume.
        EXPECT_EQ(world->TimeScale(), 0.0f);
        pause->ResumeGame();
        EXPECT_EQ(world->TimeScale(), c.asked);
    }
}

namespace {
// The hub as the root sees it: counts its starts and whether the emote list was there for them.
struct CountingHub : OnlineInterfaceRoot {
    // The hub is created from a template, so the test has no instance to set up beforehand; static
    // counters can be read without one. They outlive a test and must be zeroed at its start.
    static inline int inits = 0;
    static inline int initsWithEmotes = 0;
    engine::Ref<::OnlineInterfaceManager> Hub() override { return {}; }
    void Init() override {
        ++inits;
        // Adds 1 when the list is there and 0 when it is not, so equal counters mean that no start
        // came too early.
        initsWithEmotes += EntryPoint::Instance()->EmotionList() != nullptr;
    }
};
}  // namespace

TEST_F(StartUp, TheOnlineHubStartsOnceAfterTheEmoteListAndNotAtAllWhenClearedWhileItLoads) {
    CountingHub::inits = CountingHub::initsWithEmotes = 0;
    auto online = std::make_shared<engine::ObjectTemplate>("OnlineInterfaceManager");
    online->WithRoot<CountingHub>();
    engine::Assets::Database().Register<engine::ObjectTemplate>("Templates/Online",
                                                                [online] { return online; });
    engine::Assets::Database().Register<PrefabManagement::PrefabDatabase>("PrefabDataBase", [] {
        return std::make_shared<PrefabManagement::PrefabDatabase>(PrefabManagement::PrefabDatabase{
            {{"OnlineInterfaceManager", engine::TemplateRef("Templates/Online")}}});
    });
    engine::Assets::Database().Register<EmotionList>("EmotionList",
                                                     [] { return std::make_shared<EmotionList>(); });
    auto* entity = world->CreateEntity("EntryPoint");
    auto* root = entity->AddComponent<EntryPoint>();
    root->_objectSpawner = entity->AddComponent<PrefabManagement::ObjectSpawnerSystem>();
    Steps(4);

    // Cleared between the hub's spawn and the emote list's arrival: the gone hub is never started.
    root->InitOnline();
    // Stops on the very frame the hub appears, before the emote list arrives; a fixed number of
    // steps might run past that gap. The limit of 20 turns a hub that never comes into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 20 && !root->OnlineInterfaceObject(); ++i) Step();
    ASSERT_NE(root->OnlineInterfaceObject(), nullptr);
    ASSERT_EQ(CountingHub::inits, 0);  // the list arrives on a later frame
    root->ClearOnline();
    // Gives the list time to arrive with the hub already gone, which is when a late start would
    // happen.
    Steps(4);
    EXPECT_EQ(CountingHub::inits, 0);

    root->InitOnline();
    Steps(4);
    root->InitOnline();  // the hub exists: no second start
    Steps(4);
    EXPECT_EQ(CountingHub::inits, 1);
    EXPECT_EQ(CountingHub::initsWithEmotes, 1);
    EXPECT_NE(root->EmotionList(), nullptr);
}
