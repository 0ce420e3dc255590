// Every screen of the running game at 1280x720, 800x600 and a phone's 19.5:9 with touch: the menu
// and each of its panels and shops, the level's HUD with its boosters, caught feed, pause panel and
// result screen on both sides, the first match's tutorial and the online lobby. On none of them is
// anything cut off by the screen's edge or lying over something it should not (LayoutCheck.h).
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/OnlineLobbyScene.h"
#include "engine/core/Application.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/ui/Screen.h"
#include "game/hud/CatcherView.h"
#include "game/hud/GameOver.h"
#include "game/hud/GameplayHUD.h"
#include "game/hud/HUD.h"
#include "game/menu/DailyReward.h"
#include "game/menu/Menu.h"
#include "game/menu/PlayView.h"
#include "game/menu/RatePanel.h"
#include "game/online/MultiplayerView.h"
#include "game/rules/BoosterManager.h"
#include "game/rules/BoosterView.h"
#include "game/shop/CurrencyTerminalView.h"
#include "game/shop/CustomSkinFolder.h"
#include "game/shop/CustomSkinItem.h"
#include "game/shop/SkinShop.h"
#include "game/shop/SkinView.h"
#include "support/LayoutCheck.h"
#include "support/OfflineGame.h"

namespace {

using testing_support::ScreenDevice;

constexpr const char* kReturning =
    R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
constexpr const char* kFirstStart = R"({})";

class ScreenLayout : public ::testing::TestWithParam<ScreenDevice> {
protected:
    void TearDown() override { engine::Screen::SetSize({1920, 1080}); }

    std::unique_ptr<testing_support::OfflineGame> Boot(const char* record) {
        const ScreenDevice device = GetParam();
        engine::Screen::SetSize(device.size);
        return std::make_unique<testing_support::OfflineGame>(record, 7, [device](engine::World&) {
            auto& platform = static_cast<engine::FakeApplicationServices&>(engine::Application::Services());
            platform.isMobilePlatform = device.touch;
            engine::Preferences::Store().SetInt("AdConsent", 0);
        });
    }
    void Expect(testing_support::OfflineGame& game, const std::string& screen) {
        game.Step();
        game.Step();
        for (const std::string& problem : testing_support::LayoutProblems(*game.world))
            ADD_FAILURE() << GetParam().name << ", " << screen << ": " << problem;
    }
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }
};

TEST_P(ScreenLayout, TheMenuAndEachOfItsPanels) {
    auto game = Boot(kReturning);
    Menu* menu = game->world->FindObjectOfType<Menu>();
    ASSERT_TRUE(menu);
    menu->_ratePanel->HideRatePanel();  // it asks at every second visit of a run; looked at below
    Expect(*game, "menu");

    Press(menu->_playHideButton);
    for (CustomSkinFolder* folder : game->world->FindObjectsOfType<CustomSkinFolder>(true)) {
        Press(folder->_folder);
        game->Step();
        // A part not owned shows its price on the buy button too.
        for (CustomSkinItem* cell : folder->panel->GetComponentsInChildren<CustomSkinItem>())
            if (!cell->IsPurchased()) {
                cell->Select();
                break;
            }
        Expect(*game, "outfit shop, tab " + folder->GetEntity().Name());
    }
    Press(menu->_playView->_backButton);

    Press(menu->_playSeekButton);
    for (SkinView* cell : game->world->FindObjectsOfType<SkinView>())
        if (!cell->IsBrought()) {
            Press(cell->_button);
            break;
        }
    Expect(*game, "monster shop");
    Press(menu->_playView->_backButton);

    menu->OpenTerminal();
    Expect(*game, "exchange terminal");
    Press(menu->_currencyTerminalView->_closeButton);

    menu->_dailyReward->ShowRewardPanel();
    Expect(*game, "daily reward");
    menu->_dailyReward->_rewardPanel->SetActive(false);

    menu->_ratePanel->ShowRatePanel();
    Expect(*game, "rate panel");
    menu->_ratePanel->HideRatePanel();

    menu->OpenSettings();
    Expect(*game, "settings");
    menu->CloseSettings();
}

TEST_P(ScreenLayout, TheLevelsHudPausePanelAndResultScreenOnBothSides) {
    auto game = Boot(kReturning);
    ASSERT_TRUE(game->StartLevel(Scenes::House, GameplayType::Nibbet));
    Expect(*game, "hider's HUD");

    for (BoosterManager* boosters : game->world->FindObjectsOfType<BoosterManager>())
        for (const engine::Ref<BoosterView>& view : boosters->boosterViews) {
            view->GetEntity().SetActive(true);
            view->Activate();
        }
    for (CatcherView* feed : game->world->FindObjectsOfType<CatcherView>()) {
        feed->ShowCatchMessage(5, 6);
        feed->ShowCatchMessage(4, 6);
    }
    Expect(*game, "HUD with every booster and two catches");

    HUD* hud = game->world->FindObjectOfType<HUD>();
    ASSERT_TRUE(hud);
    hud->Pause();
    Expect(*game, "pause panel with every booster");
    hud->Continue();

    GameplayHUD* canvas = game->world->FindObjectOfType<GameplayHUD>();
    ASSERT_TRUE(canvas && canvas->GameOver());
    canvas->GameOver()->ShowGameOver(true, false);
    Expect(*game, "hider's victory");

    ASSERT_TRUE(game->StartLevel(Scenes::Saloon, GameplayType::Monster, MonsterType::Shark));
    Expect(*game, "monster's HUD");
    game->world->FindObjectOfType<HUD>()->Pause();
    Expect(*game, "monster's pause panel");
}

TEST_P(ScreenLayout, TheFirstMatchsTutorialAndTheOnlineLobby) {
    auto game = Boot(kFirstStart);
    ASSERT_TRUE(
        game->RunUntil([&] { return game->world->ActiveSceneName() == SceneName(Scenes::House); }, 30));
    game->RunUntil([] { return false; }, 2);
    Expect(*game, "first match with its tutorial");
    game.reset();  // one whole game at a time: the composition root is one per process

    auto lobby = Boot(kReturning);
    lobby->root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    lobby->RunUntil([&] { return lobby->world->ActiveSceneName() == SceneName(Scenes::OnlineLobby); }, 30);
    Expect(*lobby, "online lobby");

    MultiplayerView* view = lobby->world->FindObjectOfType<MultiplayerView>();
    ASSERT_TRUE(view);
    view->playerNameInput->SetText("Sixteen_chars_xy");  // the save button shows beside the field
    view->NotInteractButtons();                          // and the loader over the windows
    Expect(*lobby, "online lobby, typing a nickname while connecting");
    view->ReadyToWork();

    // A full page of rows (the longest names quick play makes), one locked, and a second page.
    std::vector<engine::SessionInfo> sessions;
    for (int i = 0; i < OnlineLobbyScene::kRowsPerPage + 1; ++i) {
        engine::SessionInfo s;
        s.name = "Public_NibbetDance_1234" + std::to_string(i) + "_WWWWWWWWWWWWWWWW";
        s.region = "eu";
        s.playerCount = 1 + i % 5;
        s.maxPlayers = 5;
        sessions.push_back(s);
    }
    view->ShowSessionList();
    view->ReadyToWork();
    view->SessionListUpdated(sessions);
    sessions[1].isOpen = false;
    view->SessionListUpdated(sessions);
    Expect(*lobby, "online session list");
    view->SessionListUpdated({});
    Expect(*lobby, "online session list, empty");

    view->ShowCreateRoomWindow();
    Expect(*lobby, "online room creation");
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenLayout, ::testing::ValuesIn(testing_support::kScreenDevices),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
