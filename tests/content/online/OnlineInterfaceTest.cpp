// The online interface hub in the whole game: the composition root makes it on entering the online
// lobby, keeps and starts it once, keeps it through the online scenes and removes it on the way back
// to the menu; its views laid out on every screen shape.
#include <gtest/gtest.h>

#include <string>

#include "content/game/OnlineInterface.h"
#include "content/scenes/SceneNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/core/EmotionList.h"
#include "game/core/SceneLoader.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/ErrorView.h"
#include "game/online/MessageViewer.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/PreStartPlayView.h"
#include "game/online/RoomView.h"
#include "support/LayoutCheck.h"
#include "support/OfflineGame.h"

using testing_support::OfflineGame;

namespace {

int Hubs(const engine::World& world) {
    int n = 0;
    world.ForEachEntity([&](engine::Entity& e) { n += e.GetComponent<OnlineInterfaceManager>() != nullptr; });
    return n;
}

// A scene change through the loader, once the one before it has ended.
bool Load(OfflineGame& game, Scenes scene) {
    if (!game.RunUntil([&] { return !game.root->SceneLoader()->IsBusy(); }, 30)) return false;
    game.root->SceneLoader()->LoadScene(scene);
    return true;
}

bool EnterLobby(OfflineGame& game) {
    if (!Load(game, Scenes::OnlineLobby)) return false;
    return game.RunUntil(
        [&] {
            return game.world->ActiveSceneName() == SceneName(Scenes::OnlineLobby) &&
                   game.root->OnlineInterfaceManager() && game.root->EmotionList();
        },
        30);
}

TEST(OnlineInterfaceHooks, TheLobbyKeepsOneHubStartedOnceAndTheMenuRemovesIt) {
    OfflineGame game;
    EXPECT_EQ(game.root->OnlineInterfaceManager(), nullptr);
    ASSERT_TRUE(EnterLobby(game));
    engine::Ref<OnlineInterfaceManager> hub = game.root->OnlineInterfaceManager();
    EXPECT_EQ(hub->Transform().Parent(), &game.root->Transform());  // it survives scene loads with the root
    EXPECT_EQ(&hub->GetEntity(), game.root->OnlineInterfaceObject());
    // Every emote but None, each with its button on the panel, made at Init.
    EXPECT_EQ(game.root->EmotionList()->emotions.size(), 19u);
    EXPECT_EQ(hub->EmotionsHUDView()->emotions.size(), 19u);
    const std::size_t registered = hub->RegisteredCount();
    EXPECT_GE(registered, 2u);  // Init ran: at least the room and pre-start views

    ASSERT_TRUE(EnterLobby(game));  // the lobby again, as after leaving a room
    game.RunUntil([] { return false; }, 1);
    EXPECT_EQ(game.root->OnlineInterfaceManager(), hub.Get());
    EXPECT_EQ(hub->RegisteredCount(), registered);
    EXPECT_EQ(Hubs(*game.world), 1);

    hub->RoomView()->ShowRoomView();
    hub->HideForcibly();
    EXPECT_FALSE(hub->RoomView()->IsShown());

    ASSERT_TRUE(Load(game, Scenes::Menu));
    ASSERT_TRUE(game.RunUntil([&] { return game.world->ActiveSceneName() == SceneName(Scenes::Menu); }, 30));
    EXPECT_FALSE(hub);
    EXPECT_EQ(game.root->OnlineInterfaceManager(), nullptr);
    EXPECT_EQ(Hubs(*game.world), 0);

    ASSERT_TRUE(EnterLobby(game));  // a later visit makes a fresh hub
    EXPECT_EQ(game.root->OnlineInterfaceManager()->RegisteredCount(), registered);
    EXPECT_EQ(Hubs(*game.world), 1);
}

TEST(OnlineInterfaceHooks, AnErrorOverTheLobbyHoldsTheSelectionAndAGamepadClosesIt) {
    OfflineGame game;
    ASSERT_TRUE(EnterLobby(game));
    ASSERT_TRUE(game.RunUntil([&] { return !game.root->SceneLoader()->IsBusy(); }, 30));
    OnlineInterfaceManager* hub = game.root->OnlineInterfaceManager();
    int closed = 0;
    engine::Subscription sub = ErrorView::onCloseError->Subscribe([&] { ++closed; });
    hub->ShowErrorMessage("Failed to Start: RelayUnreachable");
    game.Step();
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    events->Submit();  // the first press only selects: the error's button, nothing under its shade
    EXPECT_EQ(events->Selected(), hub->ErrorView()->closeButton.Get());
    EXPECT_EQ(closed, 0);
    events->Submit();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(hub->ErrorView()->IsShown());
}

using testing_support::ScreenDevice;

class HubLayout : public ::testing::TestWithParam<ScreenDevice> {
protected:
    void TearDown() override { engine::Screen::SetSize({1920, 1080}); }
    void Expect(OfflineGame& game, const std::string& screen) {
        game.Step();
        game.Step();
        for (const std::string& problem : testing_support::LayoutProblems(*game.world))
            ADD_FAILURE() << GetParam().name << ", " << screen << ": " << problem;
    }
};

TEST_P(HubLayout, TheRoomThePreStartViewAndTheErrorAboveThem) {
    const ScreenDevice device = GetParam();
    engine::Screen::SetSize(device.size);
    OfflineGame game(OfflineGame::kDefaultProgress, 7, [device](engine::World&) {
        static_cast<engine::FakeApplicationServices&>(engine::Application::Services()).isMobilePlatform =
            device.touch;
    });
    ASSERT_TRUE(EnterLobby(game));
    OnlineInterfaceManager* hub = game.root->OnlineInterfaceManager();
    hub->ShowErrorMessage("Lobby joined, but not connected to the cloud");
    Expect(game, "an error over the lobby");
    hub->ErrorView()->CloseError();

    game.world->LoadScene(SceneNames::OnlineRoom);  // its hook shows the room view
    ASSERT_TRUE(game.RunUntil([&] { return hub->RoomView()->IsShown(); }, 5));
    RoomView& room = *hub->RoomView();
    room.roomNameText->SetText("Public_NibbetDance_48213_A rather long nickname");
    room.ShowForceStartButton(true);
    room.ShowTimer(3);
    Expect(game, "room with its countdown and force start");

    // The emote panel shows while no countdown runs: the feed with a full load of long lines, then
    // the list in its place; then the match's, over the match HUD.
    room.HideTimer();
    EmotionsHUDView& emotes = *hub->EmotionsHUDView();
    emotes.SetRoomContext();
    MessageViewer& feed = *emotes.GetEntity().GetComponent<MessageViewer>();
    for (std::size_t n = 0; n < MessageViewer::kMaxLines; ++n)
        feed.ShowMessageEmotion(engine::PlayerRef::FromId(1), "A rather long nick",
                                EmotionType::LetsStartGame);
    Expect(game, "room with the emote panel and a full feed");
    emotes.ShowEmotionsList();
    Expect(game, "room with the emote list open");
    room.HideRoomView();  // as the match starts
    EXPECT_FALSE(emotes.IsHudShown());
    emotes.SetGamePlayContext();
    hub->OnlineGameplayHUDView()->ShowGamePlayHud();
    Expect(game, "match HUD with the emote panel");
    emotes.ShowEmotionsList();
    Expect(game, "match HUD with the emote list open");
    hub->OnlineGameplayHUDView()->HideGamePlayHud();
    emotes.HideEmotionHud();

    PreStartPlayView& prestart = *hub->PreStartPlayView();
    prestart.ShowPreStartPlayView();
    prestart.ShowPreStartBanner();
    prestart.SetTimerText(59.5f);
    prestart.WaitingPlayerText(3);
    for (const char* player : {"[Player:1]", "[Player:2]", "[Player:3]", "[Player:4]", "[Player:5]"})
        prestart.SetConnectedPlayers(player);
    Expect(game, "waiting for the players");
    prestart.HidePreStartBanner();
    prestart.ShowReadyBanner();
    prestart.SetTimerText(2.5f);
    Expect(game, "get ready");

    hub->PrintPlayerCount(4, 5);
    hub->ShowErrorMessage("Failed to Start: RelayUnreachable The relay did not answer in time");
    Expect(game, "an error over the match's view");
    EXPECT_GT(hub->ErrorView()->errorViewObject->GetComponentInParent<engine::Canvas>()->SortOrder(),
              hub->RoomView()->roomViewObject->GetComponentInParent<engine::Canvas>()->SortOrder());
}

INSTANTIATE_TEST_SUITE_P(Devices, HubLayout, ::testing::ValuesIn(testing_support::kScreenDevices),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
