// The match's views in the whole game, on the hub its template builds: the result screen's reward
// and the ways out that credit once, the round timer, the pause panel, and the match's on-screen
// controls with the sensitivity setter they add to the pause view's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/online/AvatarMatch.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/SceneLoader.h"
#include "game/online/OnlineGameOverView.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/widgets/SettingsView.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

class MatchHud : public ::testing::Test {
protected:
    OfflineGame game;
    OnlineInterfaceManager* hub = nullptr;
    OnlineGameOverView* result = nullptr;
    OnlineGameplayHUDView* view = nullptr;
    OnlinePauseView* pause = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntil([&] { return !game.root->SceneLoader()->IsBusy(); }, 30));
        game.root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return game.world->ActiveSceneName() == SceneName(Scenes::OnlineLobby) &&
                       game.root->OnlineInterfaceManager() && !game.root->SceneLoader()->IsBusy();
            },
            30));
        hub = game.root->OnlineInterfaceManager();
        result = hub->OnlineGameOverView();
        view = hub->OnlineGameplayHUDView();
        pause = hub->OnlinePauseView();
        ASSERT_TRUE(result && view && pause);
        Saved().softCurrency = 100;
        Saved().hardCurrency = 7;
        Saved().keysCount = 11;
    }
    GlobalProgress& Saved() { return game.root->Progress().globalProgress; }
    static std::string Text(const engine::Ref<engine::Label>& label) {
        return label ? label->Text() : "<none>";
    }
    static bool Shown(const engine::Ref<engine::Entity>& e) { return e && e->ActiveSelf(); }

    // A stand-in for the local avatar: its controller and input, never spawned on a network.
    Network::OnlineThirdPersonController* NewAvatar() {
        engine::Entity* e = game.world->CreateEntity("Avatar");
        e->AddComponent<Network::OnlinePlayerInput>();
        return e->AddComponent<Network::OnlineThirdPersonController>();
    }
    OnlineHUD* BuildControls(Network::OnlineThirdPersonController* controller) {
        hub->InitOnlineHud(controller).Forget();
        game.RunUntil([&] { return hub->OnlineHUD() != nullptr; }, 5);
        return hub->OnlineHUD();
    }
};

TEST_F(MatchHud, ResultRewardOnBothSides) {
    struct Case {
        const char* name;
        bool monster, victory;
        int keys, catches;
        float slider;
        int profit, claim, bonus, nibbets, victories;
    };
    const Case cases[] = {
        {"hider, 4 keys, lost, slider 0", false, false, 4, 9, 0.0f, 70, 280, 0, 0, 0},
        {"hider, 4 keys, lost, slider 1.5", false, false, 4, 9, 1.5f, 70, 140, 0, 0, 0},
        {"hider, 4 keys, lost, slider 2.5", false, false, 4, 9, 2.5f, 70, 140, 0, 0, 0},
        {"hider, 4 keys, lost, slider -3", false, false, 4, 9, -3.0f, 70, 70, 0, 0, 0},
        {"monster, 2 caught, won", true, true, 5, 2, 0.5f, 40, 160, 3, 2, 1},
        {"slider past its range pays nothing more", false, true, 0, 0, 7.0f, 10, 0, 3, 0, 1},
        {"a NaN slider pays nothing more", false, false, 1, 0, std::numeric_limits<float>::quiet_NaN(), 25, 0,
         0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nibbets = Saved().nibbetsCount, victories = Saved().victoryCount;
        result->GameOver(c.monster, c.victory, c.keys, 7, c.catches, false);
        result->ChangeClaimValue(c.slider);
        EXPECT_TRUE(result->IsShown());
        EXPECT_EQ(result->Profit(), c.profit);
        EXPECT_EQ(result->ClaimProfit(), c.claim);
        EXPECT_EQ(result->HardProfit(), c.bonus);
        EXPECT_EQ(Shown(result->_victoryProfitLayout), c.bonus != 0);
        EXPECT_EQ(Shown(result->_victoryLabel), c.victory);
        EXPECT_EQ(Shown(result->_defeatLabel), !c.victory);
        EXPECT_EQ(Text(result->_keyCounterText), std::to_string(c.monster ? c.catches : c.keys));
        EXPECT_EQ(Saved().nibbetsCount - nibbets, c.nibbets);
        EXPECT_EQ(Saved().victoryCount - victories, c.victories);
    }
}

TEST_F(MatchHud, TheResultOpensAfterASecondAndTheMenuCreditsOnceStoppingWhatWaits) {
    // A caught hider's defeat; its team's win is asked for while the defeat is open.
    result->ShowGameOver(false, false, 2, 9, 1, false);
    game.RunUntil([] { return false; }, 0.9);
    EXPECT_FALSE(result->IsShown());
    ASSERT_TRUE(game.RunUntil([&] { return result->IsShown(); }, 0.3));
    EXPECT_TRUE(result->_claim->Interactable());
    EXPECT_EQ(result->Profit(), 40);
    ASSERT_TRUE(game.RunUntil([&] { return result->_menu->Interactable(); }, 4));  // the decline's delay
    result->ShowGameOver(false, true, 2, 9, 1, false);
    EXPECT_TRUE(result->IsPendingOrShown());

    result->_menu->onClick.Invoke();
    EXPECT_FALSE(result->_claim->Interactable());
    EXPECT_FALSE(result->_menu->Interactable());
    EXPECT_EQ(Saved().softCurrency, 140);
    EXPECT_EQ(Saved().hardCurrency, 9);  // the flasks held, no bonus for a defeat
    EXPECT_EQ(Saved().keysCount, 13);

    // The win that was still waiting never opens over the lobby, and nothing credits again.
    const int victories = Saved().victoryCount;
    game.RunUntil([] { return false; }, 2);
    EXPECT_FALSE(result->IsPendingOrShown());
    EXPECT_EQ(Saved().victoryCount, victories);
    result->LoadMenu();
    result->OnClaim();
    EXPECT_EQ(Saved().softCurrency, 140);
    EXPECT_EQ(Saved().hardCurrency, 9);
}

TEST_F(MatchHud, TheClaimCreditsTheAmountShownOnce) {
    result->GameOver(false, true, 4, 9, 0, false);  // 70, and a victory's 3 flasks
    result->ChangeClaimValue(1.5f);                 // x2 shown
    ASSERT_EQ(Text(result->_claimRewardText), DataExtentions::ToCash(140));
    result->_claim->onClick.Invoke();  // the fake advert completes
    EXPECT_EQ(Saved().softCurrency, 240);
    EXPECT_EQ(Saved().hardCurrency, 12);
    EXPECT_EQ(Saved().keysCount, 15);
    EXPECT_FALSE(result->_menu->Interactable());
    result->LoadMenu();
    result->OnClaim();
    EXPECT_EQ(Saved().softCurrency, 240);
}

TEST_F(MatchHud, AnAdvertLeftOpenLeavesTheMenuAsTheWayOutAndALateRewardCreditsNothing) {
    game.services.ads->rewardedScript.push_back(engine::RewardedOutcome::StaysOpen);
    result->GameOver(false, false, 1, 7, 0, false);  // 25
    result->ChangeClaimValue(0.0f);
    result->_claim->onClick.Invoke();
    EXPECT_FALSE(result->_claim->Interactable());
    ASSERT_TRUE(game.RunUntil([&] { return result->_menu->Interactable(); }, 4));
    EXPECT_EQ(Saved().softCurrency, 100);
    result->_menu->onClick.Invoke();
    EXPECT_EQ(Saved().softCurrency, 125);
    result->OnClaim();  // the advert's reward after all
    EXPECT_EQ(Saved().softCurrency, 125);
}

TEST_F(MatchHud, AVictoryThenADefeatWithoutLeavingGrantsNoSecondBonus) {
    result->GameOver(false, true, 0, 7, 0, false);
    EXPECT_EQ(result->HardProfit(), 3);
    result->GameOver(false, false, 0, 7, 0, false);
    EXPECT_EQ(result->HardProfit(), 0);
    EXPECT_FALSE(Shown(result->_victoryProfitLayout));
}

TEST(MatchHudTimer, TimerText) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float time;
        const char* text;
    } cases[] = {{90.0f, "90"},    {12.7f, "12"},     {9.5f, "09:50"}, {0.25f, "00:25"},
                 {10.0f, "10"},    {9.99f, "09:99"},  {9.996f, "10"},  {0.0f, "00:00"},
                 {-0.5f, "00:00"}, {-30.0f, "00:00"}, {nan, "00:00"},  {1e30f, "1000000000000000"}};
    for (const auto& c : cases) EXPECT_EQ(OnlineGameplayHUDView::TimerText(c.time), c.text) << c.time;
}

TEST_F(MatchHud, PauseSwapsTheHudForThePanelAndBack) {
    view->ShowGamePlayHud();
    view->pauseButton->onClick.Invoke();
    EXPECT_FALSE(view->IsShown());
    EXPECT_TRUE(pause->IsShown());
    EXPECT_TRUE(Shown(pause->settingsWindow));
    pause->leaveButton->onClick.Invoke();
    EXPECT_TRUE(Shown(pause->sureExitWindow));
    EXPECT_FALSE(Shown(pause->settingsWindow));
    pause->noStayButton->onClick.Invoke();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(Shown(pause->settingsWindow));
    EXPECT_FALSE(Shown(pause->sureExitWindow));
    EXPECT_TRUE(engine::Application::Services().IsCursorLocked());

    // The result screen closes a pause that is open; the hub's forced hide closes every match view.
    view->pauseButton->onClick.Invoke();
    pause->HideOnGameOver();
    EXPECT_FALSE(pause->IsShown());
    view->ShowGamePlayHud();
    result->GameOver(false, false, 0, 7, 0, false);
    hub->HideForcibly();
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(result->IsShown());
}

TEST_F(MatchHud, TabTogglesTheCursorLockOnlyWhileTheMatchHudShows) {
    auto tap = [&] {
        engine::InputDevices::Of(*game.world).GetKeyboard().SetKey(engine::Key::Tab, true);
        game.Step();
        engine::InputDevices::Of(*game.world).GetKeyboard().SetKey(engine::Key::Tab, false);
        game.Step();
    };
    const bool before = engine::Application::Services().IsCursorLocked();
    tap();  // in the lobby: the cursor stays as it is
    EXPECT_EQ(engine::Application::Services().IsCursorLocked(), before);
    view->ShowGamePlayHud();
    // The match's controls lock the cursor after the view was made: the first Tab frees it.
    game.root->Cursor().Lock();
    ASSERT_TRUE(engine::Application::Services().IsCursorLocked());
    tap();
    EXPECT_FALSE(view->IsLock());
    EXPECT_FALSE(engine::Application::Services().IsCursorLocked());
    tap();
    EXPECT_TRUE(view->IsLock());
    EXPECT_TRUE(engine::Application::Services().IsCursorLocked());
}

TEST_F(MatchHud, ACatchNoticeShowsThreeSecondsAndASecondRestartsThem) {
    OnlinePlayerDie::onShowCatchedPlayer->Raise("Ann");
    EXPECT_EQ(Text(view->_catchedPlayerName), "Ann");
    game.RunUntil([] { return false; }, 2);
    OnlinePlayerDie::onShowCatchedPlayer->Raise("Bob");
    game.RunUntil([] { return false; }, 2);
    EXPECT_EQ(Text(view->_catchedPlayerName), "Bob");
    EXPECT_TRUE(view->_catchedPlayerName->GetEntity().ActiveSelf());
    game.RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(Text(view->_catchedPlayerName), "");
    EXPECT_FALSE(view->_catchedPlayerName->GetEntity().ActiveSelf());
}

TEST_F(MatchHud, TheControlsShowOnATouchDeviceOnlyAndOnePerMatch) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "desktop");
        game.root->Configs().isMobile = touch;
        Network::OnlineThirdPersonController* avatar = NewAvatar();
        OnlineHUD* controls = BuildControls(avatar);
        ASSERT_NE(controls, nullptr);
        EXPECT_FALSE(controls->IsPanelShown());    // hidden until the round starts
        hub->InitOnlineHud(NewAvatar()).Forget();  // a second call keeps the first HUD
        game.RunUntil([] { return false; }, 0.5);
        EXPECT_EQ(hub->OnlineHUD(), controls);
        controls->ShowHud();
        EXPECT_EQ(controls->IsPanelShown(), touch);
        // No round runs here (no spawner): a HUD built now would stay hidden.
        EXPECT_FALSE(hub->RoundShowsControls());
        engine::Destroy(&controls->GetEntity());  // the match scene goes
        game.Step();
        EXPECT_EQ(hub->OnlineHUD(), nullptr);
    }
}

TEST_F(MatchHud, TheSensitivitySetterGoesWithTheControls) {
    game.root->Progress().settings.sensitivity = 0.7f;
    Network::OnlineThirdPersonController* first = NewAvatar();
    OnlineHUD* controls = BuildControls(first);
    ASSERT_NE(controls, nullptr);
    EXPECT_FLOAT_EQ(first->Sensitivity(), 0.7f);  // the saved sensitivity from the start
    SettingsView* settings = pause->SettingsView();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->OnSens.Count(), 1);
    settings->ChangeSensitivity(0.4f);
    EXPECT_FLOAT_EQ(first->Sensitivity(), 0.4f);

    // The next match: the first controls go while the first avatar (say, kept alive) stays.
    engine::Destroy(&controls->GetEntity());
    game.Step();
    EXPECT_EQ(settings->OnSens.Count(), 0);
    Network::OnlineThirdPersonController* second = NewAvatar();
    ASSERT_NE(BuildControls(second), nullptr);
    settings->ChangeSensitivity(0.9f);
    EXPECT_FLOAT_EQ(second->Sensitivity(), 0.9f);
    EXPECT_FLOAT_EQ(first->Sensitivity(), 0.4f);
    EXPECT_EQ(settings->OnSens.Count(), 1);
}

}  // namespace

namespace {

// Two whole games on one fake clock in a match whose round has started: the spawner built each
// game's controls when its avatar spawned and showed them at the round's start.
TEST(MatchHudGames, TheControlsShowAtTheRoundStartAndAHudBuiltLaterShowsThemAtOnceUnlessPaused) {
    avatar_test::AvatarMatch match({"Ann", "Bob"});
    for (int i = 0; i < match.set.Count(); ++i) match.set[i].root->Configs().isMobile = true;
    ASSERT_TRUE(match.Start()) << match.failure;
    auto hubOf = [&](int i) { return match.set[i].root->OnlineInterfaceManager(); };
    for (int i = 0; i < match.set.Count(); ++i) {
        SCOPED_TRACE(i);
        OnlineHUD* controls = hubOf(i)->OnlineHUD();
        ASSERT_NE(controls, nullptr);
        EXPECT_TRUE(controls->IsPanelShown());
    }

    // Game 1's controls go (as if they had failed to come in time) and are built again mid-round.
    struct Case {
        const char* name;
        bool paused;
        bool shown;
    };
    for (const Case c : {Case{"playing", false, true}, Case{"paused", true, false}}) {
        SCOPED_TRACE(c.name);
        auto in = match.set.In(1);
        OnlineInterfaceManager* hub = hubOf(1);
        hub->OnlineGameplayHUDView()->ShowGamePlayHud();
        if (c.paused) hub->OnlineGameplayHUDView()->pauseButton->onClick.Invoke();
        engine::Destroy(&hub->OnlineHUD()->GetEntity());
        match.Step();
        ASSERT_EQ(hub->OnlineHUD(), nullptr);
        hub->InitOnlineHud(&match.Own(1)).Forget();
        ASSERT_TRUE(match.RunUntil([&] { return hub->OnlineHUD() != nullptr; }, 5));
        EXPECT_EQ(hub->OnlineHUD()->IsPanelShown(), c.shown);
        if (c.paused) {
            hub->OnlinePauseView()->continueButton->onClick.Invoke();
            EXPECT_TRUE(hub->OnlineHUD()->IsPanelShown());  // back from the pause, the controls show
        }
    }
}

}  // namespace
