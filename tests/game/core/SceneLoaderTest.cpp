// Scene changes behind the curtain and the loading scene, on a fake clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/Curtain.h"
#include "game/core/EntryPoint.h"
#include "game/core/ProgressBar.h"
#include "game/core/SceneLoader.h"
#include "support/GameFixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// Drives scene changes in steps of a quarter second and checks the active scene, the curtain's
// animation state, the progress values, the load handles and the log. LoadScene starts a change at
// once, while LoadGameplay and LoadMenu first play the curtain's "Show" clip, whose closing event
// lets the request through to the loader. The loader then goes by way of the loading scene to the
// target and is idle again. Curtain and loader sit under one root that is kept across scenes, or
// the first change would take them away.
constexpr double kDt = 0.25;

// A curtain whose animator runs on real time: "Show" raises "Loading" at its end.
Curtain* MakeCurtain(engine::World& world, engine::Entity* parent) {
    engine::Entity* e = world.CreateEntity("Curtain", parent);
    auto* animator = e->AddComponent<engine::Animator>();
    auto* curtain = e->AddComponent<Curtain>();
    auto show = std::make_shared<engine::AnimationClip>("Show", 0.5f);
    // The event sits at the clip's full length of 0.5 s, so it comes when the curtain has closed.
    // At 0.25 s a step that takes two steps, and the tests allow three.
    show->AddEvent(0.5f, "Loading");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("ShowSimple", std::make_shared<engine::AnimationClip>("ShowSimple", 0.1f))
        .AddState("Show", show)
        .AddState("Hide", std::make_shared<engine::AnimationClip>("Hide", 0.5f));
    animator->SetController(controller);
    // A change may start at time scale 0. On scaled time the clip would then stand still, its
    // event would never come and the change would never begin.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // The handler holds a Ref and tests it before the call, so an event that arrives after the
    // curtain is destroyed does nothing.
    engine::Ref<Curtain> target = curtain;
    animator->ClipEvent("Loading").AddContentListener(*curtain, [target](const engine::AnimationEvent&) {
        if (target) target->Loading();
    });
    return curtain;
}

class SceneChanges : public testing_support::GameFixture {
protected:
    engine::Entity* root = world->CreateEntity("Root");
    Curtain* curtain = MakeCurtain(*world, root);
    SceneLoader* loader = world->CreateEntity("SceneLoader", root)->AddComponent<SceneLoader>();
    std::vector<std::pair<float, double>> progress;  // value, real time
    // Members are initialized in the order they are declared, so this one has to follow the loader
    // and the progress list it uses. Being last, it is also destroyed first and stops listening
    // while the list still exists.
    engine::Subscription progressLog = loader->OnProgress.Subscribe(
        [this](float p) { progress.emplace_back(p, world->GetTime().unscaledTime); });

    void SetUp() override {
        for (const char* name : {"Boot", "Loading", "Menu", "House"})
            world->RegisterScene(name,
                                 [name](engine::Scene& s) { s.CreateEntity(std::string(name) + "Marker"); });
        // Must come before the first scene change, which would otherwise destroy the curtain and
        // the loader with the scene they were made in.
        world->DontDestroyOnLoad(root);
        loader->loadingScene = engine::SceneRef("Loading");
        // Two kinds of failure are prepared here: Saloon has no entry at all, while Farm has one
        // whose scene cannot be loaded.
        loader->scenes = {{Scenes::Menu, engine::SceneRef("Menu")},
                          {Scenes::House, engine::SceneRef("House")},
                          {Scenes::House, engine::SceneRef("Boot")},       // the first entry of a value wins
                          {Scenes::Farm, engine::SceneRef("FarmScene")}};  // registered nowhere
        loader->Init(curtain);
        world->LoadScene("Boot");
        Step(kDt);
    }
    engine::Animator& CurtainAnimator() { return *curtain->GetEntity().GetComponent<engine::Animator>(); }
    // Steps until the loader is idle again (at most `seconds` of real time).
    void RunUntilIdle(double seconds = 10) {
        // The default limit of 10 s is 40 steps; a loader that hangs then fails the check below
        // instead of looping forever.
        for (double t = 0; t < seconds && loader->IsBusy(); t += kDt) Step(kDt);
        EXPECT_FALSE(loader->IsBusy());
    }
    std::vector<float> Values() const {
        std::vector<float> v;
        for (auto& [value, at] : progress) v.push_back(value);
        return v;
    }
};
}  // namespace

TEST_F(SceneChanges, ADirectChangeShowsTheLoadingSceneForThreeSecondsAndReportsProgress) {
    loader->LoadScene(Scenes::Menu);
    EXPECT_TRUE(loader->IsBusy());
    Step(kDt);
    Step(kDt);
    EXPECT_EQ(world->ActiveSceneName(), "Loading");
    EXPECT_EQ(CurtainAnimator().CurrentStateName(), "Hide");  // opened over the loading scene
    RunUntilIdle();
    EXPECT_EQ(world->ActiveSceneName(), "Menu");
    ASSERT_EQ(Values(), (std::vector<float>{0.1f, 0.15f, 0.2f, 1.0f}));
    // The first three values come one second apart: 0.1 on entry, then 0.15 and 0.2.
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(progress[i].second - progress[i - 1].second, 1.0, 1e-6);
    const double tail = progress[3].second - progress[2].second;  // the target load, then one second
    EXPECT_GE(tail, 2.0 - 1e-6);
    // Loads finish on whole frames, so the last stretch may run up to three steps over its 2 s, to
    // 2.75 s at most.
    EXPECT_LE(tail, 2.0 + 3 * kDt);
    EXPECT_FALSE(loader->LoadingSceneHandle().IsValid());   // released at the end
    EXPECT_TRUE(loader->CurrentSceneHandle().Succeeded());  // kept until the next change
}

TEST_F(SceneChanges, TheCurtainPathClosesFirstAndAChangeStartedAtTimeScaleZeroEndsAtOne) {
    world->SetTimeScale(0.0f);  // a pause or result screen
    loader->LoadGameplay(Scenes::House);
    EXPECT_EQ(CurtainAnimator().CurrentStateName(), "Show");
    EXPECT_FALSE(loader->IsBusy());  // the change starts once the curtain has closed
    // Three steps make 0.75 s, enough for the 0.5 s clip to end and its event to start the change.
    Steps(3, kDt);
    EXPECT_TRUE(loader->IsBusy());
    RunUntilIdle();
    EXPECT_EQ(world->ActiveSceneName(), "House");
    // The change began at 0; without this reset the new scene would come up frozen.
    EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f);
    EXPECT_EQ(CurtainAnimator().CurrentStateName(), "Hide");
}

TEST_F(SceneChanges, RequestsWhileBusyAreDroppedAndACurtainRequestReopensTheCurtain) {
    loader->LoadScene(Scenes::House);
    // 1.5 s in, the loader is still in the loading scene's three seconds, so the requests below
    // meet it busy.
    Steps(6, kDt);
    LogCapture log;
    loader->LoadScene(Scenes::Menu);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SceneLoader is busy; the request for Menu is dropped."));
    loader->LoadMenu();  // the curtain closes, its request is dropped, the curtain opens again
    Steps(3, kDt);
    EXPECT_EQ(CurtainAnimator().CurrentStateName(), "Hide");
    RunUntilIdle();
    EXPECT_EQ(world->ActiveSceneName(), "House");  // the first change completed
    // Two more seconds of idling, in which a queued request for Menu would have begun to show.
    Steps(8, kDt);
    EXPECT_EQ(world->ActiveSceneName(), "House");  // nothing was queued
}

TEST_F(SceneChanges, EveryFailureLogsOpensTheCurtainAndLeavesTheLoaderIdle) {
    // The first two cases fail before the loading scene is active, so Boot stays; the third fails
    // after it, so Loading stays.
    const struct {
        const char* name;
        Scenes scene;
        const char* loadingScene;
        const char* error;
        const char* sceneAfter;
    } cases[] = {
        {"no entry", Scenes::Saloon, "Loading", "Scene Saloon not found in the list.", "Boot"},
        {"loading scene fails", Scenes::Menu, "NoLoading", "Failed to load loading scene.", "Boot"},
        {"target fails", Scenes::Farm, "Loading", "Failed to load main scene.", "Loading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to start from Boot, since the one before it ended in Menu.
        world->LoadScene("Boot");
        Step(kDt);
        world->SetTimeScale(0.0f);
        loader->loadingScene = engine::SceneRef(c.loadingScene);
        LogCapture log;
        loader->LoadGameplay(c.scene);
        Steps(3, kDt);
        RunUntilIdle();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        // A failure is reported once and not again further up the chain.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(world->ActiveSceneName(), c.sceneAfter);
        Steps(3, kDt);
        EXPECT_EQ(CurtainAnimator().CurrentStateName(), "Hide");  // never left closed
        // Only this case got as far as the loading scene, so only here must the scale of 0 be back
        // at 1 and the loading scene's handle be released.
        if (std::string(c.name) == "target fails") {
            EXPECT_FLOAT_EQ(world->TimeScale(), 1.0f);
            EXPECT_FALSE(loader->LoadingSceneHandle().IsValid());
        }
        // A later request is served.
        world->SetTimeScale(1.0f);
        loader->loadingScene = engine::SceneRef("Loading");
        loader->LoadScene(Scenes::Menu);
        RunUntilIdle();
        EXPECT_EQ(world->ActiveSceneName(), "Menu");
    }
}

TEST_F(SceneChanges, TheProgressBarFillsFromTheRootsSceneLoader) {
    auto* entryPoint = root->AddComponent<EntryPoint>();
    Steps(4, kDt);  // start-up publishes the root
    ASSERT_EQ(EntryPoint::Instance(), entryPoint);
    // Assigned after start-up has run, so start-up itself has no loader to use and the progress
    // seen below comes from this test's request alone.
    entryPoint->_sceneLoader = loader;
    // Takes the place of the "Loading" scene from SetUp, so that the bar comes and goes with the
    // scene as it would in play.
    world->RegisterScene("Loading", [](engine::Scene& s) {
        engine::Entity* e = s.CreateEntity("Bar");
        auto* image = e->AddComponent<engine::Image>();
        e->AddComponent<ProgressBar>()->bar = image;
    });
    loader->LoadScene(Scenes::Menu);
    Steps(3, kDt);
    ASSERT_EQ(world->ActiveSceneName(), "Loading");
    auto* bar = world->FindObjectOfType<engine::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.1f);
    Steps(4, kDt);
    // Four steps are one second, just enough for the next value to reach the bar.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.15f);
    RunUntilIdle();
    EXPECT_EQ(loader->OnProgress.Count(), 1);  // the bar left with its scene; only this test listens
}
