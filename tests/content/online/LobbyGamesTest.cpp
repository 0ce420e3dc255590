// Whole games in the online lobby, side by side over the in-process network and one relay: one
// creates a room and reaches the room scene, another lists it with its player count and joins it;
// a second join or quick play pressed while an attempt is in flight does not replace it; a join
// on a full room fails cleanly; and a gamepad alone finds its way through the lobby's windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/SceneNames.h"
#include "engine/input/InputDevices.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/services/Fakes.h"
#include "engine/ui/EventSystem.h"
#include "game/appearance/VisualData.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/online/MultiplayerView.h"
#include "game/online/NetworkManager.h"
#include "game/online/SessionInfoView.h"
#include "game/persistence/Progress.h"
#include "support/GameSet.h"

using testing_support::GameSet;

namespace {

std::string Record(const std::string& nick) {
    return R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1,)"
           R"("playerNickName":")" +
           nick + R"("},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})";
}

MultiplayerView* Lobby(GameSet& set, int i) { return set[i].world->FindObjectOfType<MultiplayerView>(); }

// Game i goes from its menu to the lobby, as the menu's online button takes it, and waits until
// the screen has started.
bool EnterLobby(GameSet& set, int i) {
    {
        auto in = set.In(i);
        set[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    }
    return set.RunUntil(
        [&] {
            MultiplayerView* view = Lobby(set, i);
            return set[i].world->ActiveSceneName() == "OnlineLobby" &&
                   !set[i].root->SceneLoader()->IsBusy() && view && view->playerNameInput &&
                   !view->playerNameInput->Text().empty();
        },
        30);
}

engine::NetworkRunner* RunnerOf(GameSet& set, int i) {
    auto in = set.In(i);
    NetworkManager* service = NetworkManager::Instance();
    return service ? service->Runner() : nullptr;
}

bool InRoom(GameSet& set, int i, const std::string& session) {
    engine::NetworkRunner* runner = RunnerOf(set, i);
    return set[i].world->ActiveSceneName() == SceneNames::OnlineRoom && runner && runner->IsRunning() &&
           runner->GetSessionInfo().name == session;
}

// Game i makes a room through the create window: `players` and `seconds` chosen in the dropdowns,
// the name typed, the advert watched; then waits until it is in the room scene.
bool CreateRoom(GameSet& set, int i, const std::string& name, const std::string& players,
                const std::string& seconds) {
    MultiplayerView* view = Lobby(set, i);
    set.Press(i, *view->createSessionButton);
    const auto choose = [](engine::Dropdown& dropdown, const std::string& option) {
        const auto& options = dropdown.Options();
        for (std::size_t k = 0; k < options.size(); ++k)
            if (options[k] == option) dropdown.SetValue(static_cast<int>(k));
    };
    choose(*view->maxPlayersDropdown, players);
    choose(*view->roundTimeDropdown, seconds);
    view->roomNameInput->SetText(name);
    set.Press(i, *view->createRoomButton);
    return set.RunUntil([&] { return InRoom(set, i, name); }, 30);
}

// Game i opens the session list (after its advert) and waits until `names` are all listed.
bool OpenList(GameSet& set, int i, const std::vector<std::string>& names) {
    MultiplayerView* view = Lobby(set, i);
    set.Press(i, *view->findSessionButton);
    return set.RunUntil(
        [&] {
            MultiplayerView* v = Lobby(set, i);
            if (!v || v->IsBlocked()) return false;
            for (const std::string& n : names)
                if (!v->Rows().count(n)) return false;
            return true;
        },
        30);
}

SessionInfoView* Row(GameSet& set, int i, const std::string& name) {
    MultiplayerView* view = Lobby(set, i);
    auto found = view ? view->Rows().find(name) : view->Rows().end();
    return view && found != view->Rows().end() ? found->second.Get() : nullptr;
}

TEST(LobbyGames, OneCreatesARoomAnotherListsItWithItsPlayerCountAndJoins) {
    GameSet set({Record("Alice"), Record("Bob")});
    ASSERT_TRUE(EnterLobby(set, 0));
    ASSERT_TRUE(EnterLobby(set, 1));
    {
        auto in = set.In(0);
        EXPECT_EQ(*LocalData::nickname, "Alice");
    }
    const int advertsBefore = set[0].services.ads->rewardedShown;
    ASSERT_TRUE(CreateRoom(set, 0, "Den", "3", "120"));
    EXPECT_EQ(set[0].services.ads->rewardedShown, advertsBefore + 1);
    {
        const engine::SessionInfo& session = RunnerOf(set, 0)->GetSessionInfo();
        EXPECT_EQ(session.maxPlayers, 3);
        const auto roundTime = session.properties.find(NetworkManager::kRoundTimeProperty);
        ASSERT_NE(roundTime, session.properties.end());
        EXPECT_EQ(roundTime->second, engine::SessionProperty(std::int32_t{120}));
    }

    ASSERT_TRUE(OpenList(set, 1, {"Den"}));
    const engine::Ref<SessionInfoView> row = Row(set, 1, "Den");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->playerCountText->Text(), "1/3");
    EXPECT_FALSE(row->isLock->ActiveSelf());
    ASSERT_TRUE(set.RunUntil([&] { return row->joinButton->IsInteractable(); }, 2));
    set.Press(1, *row->joinButton);
    ASSERT_TRUE(set.RunUntil([&] { return InRoom(set, 1, "Den"); }, 30));
    EXPECT_TRUE(set.RunUntil([&] { return RunnerOf(set, 0)->ActivePlayers().size() == 2; }, 10));
}

TEST(LobbyGames, AnUneditedRoomNameLetsTheServiceNameTheRoom) {
    GameSet set({Record("Alice")});
    ASSERT_TRUE(EnterLobby(set, 0));
    MultiplayerView* view = Lobby(set, 0);
    const std::string shown = view->roomNameInput->Text();
    set.Press(0, *view->createSessionButton);
    set.Press(0, *view->createRoomButton);
    ASSERT_TRUE(set.RunUntil([&] { return set[0].world->ActiveSceneName() == SceneNames::OnlineRoom; }, 30));
    const std::string name = RunnerOf(set, 0)->GetSessionInfo().name;
    EXPECT_NE(name, shown);
    ASSERT_EQ(name.size(), 15u) << name;
    EXPECT_EQ(name.substr(0, 11), "NibbetDance");
    const int number = std::stoi(name.substr(11));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
}

TEST(LobbyGames, ASecondJoinOrQuickPlayWhileAJoinIsInFlightDoesNotReplaceIt) {
    GameSet set({Record("Alice"), Record("Bob"), Record("Cleo")});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(EnterLobby(set, i)) << i;
    ASSERT_TRUE(CreateRoom(set, 0, "RoomA", "5", "90"));
    ASSERT_TRUE(CreateRoom(set, 2, "RoomB", "5", "90"));
    ASSERT_TRUE(OpenList(set, 1, {"RoomA", "RoomB"}));
    ASSERT_TRUE(set.RunUntil([&] { return Row(set, 1, "RoomB")->joinButton->IsInteractable(); }, 2));

    set.Press(1, *Row(set, 1, "RoomA")->joinButton);
    engine::NetworkRunner* attempt = RunnerOf(set, 1);
    ASSERT_TRUE(Lobby(set, 1)->IsBlocked());
    ASSERT_TRUE(Row(set, 1, "RoomB")->joinButton->IsInteractable()) << "the rows stay usable while blocked";
    set.Press(1, *Row(set, 1, "RoomB")->joinButton);
    EXPECT_EQ(RunnerOf(set, 1), attempt);
    {
        auto in = set.In(1);
        Lobby(set, 1)->CreateOrJoinRoom();  // quick play's action
    }
    EXPECT_EQ(RunnerOf(set, 1), attempt);
    ASSERT_TRUE(set.RunUntil([&] { return InRoom(set, 1, "RoomA"); }, 30));
    EXPECT_EQ(RunnerOf(set, 2)->ActivePlayers().size(), 1u);
}

TEST(LobbyGames, AJoinPressedOnAFullRoomFailsCleanlyAndLeavesThePlayerInTheLobby) {
    GameSet set({Record("Alice"), Record("Bob"), Record("Cleo")});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(EnterLobby(set, i)) << i;
    ASSERT_TRUE(CreateRoom(set, 0, "Pair", "2", "60"));
    ASSERT_TRUE(OpenList(set, 1, {"Pair"}));
    ASSERT_TRUE(OpenList(set, 2, {"Pair"}));
    set.Press(1, *Row(set, 1, "Pair")->joinButton);
    ASSERT_TRUE(set.RunUntil([&] { return InRoom(set, 1, "Pair"); }, 30));

    // Game 2's next list shows the room full, its join button disabled.
    set.Press(2, *Lobby(set, 2)->refreshButton);
    ASSERT_TRUE(set.RunUntil(
        [&] {
            SessionInfoView* row = Row(set, 2, "Pair");
            return !Lobby(set, 2)->IsBlocked() && row && row->playerCountText->Text() == "2/2";
        },
        30));
    EXPECT_FALSE(Row(set, 2, "Pair")->joinButton->IsInteractable());
    // A closed error gives it back; the press then fails through the failure path: the player
    // stays in the lobby, whose screen is usable again.
    Row(set, 2, "Pair")->CloseError();
    set.Press(2, *Row(set, 2, "Pair")->joinButton);
    ASSERT_TRUE(set.RunUntil(
        [&] {
            MultiplayerView* view = Lobby(set, 2);
            return view && !view->IsBlocked() && !set[2].root->SceneLoader()->IsBusy();
        },
        30));
    EXPECT_EQ(set[2].world->ActiveSceneName(), "OnlineLobby");
    EXPECT_TRUE(Lobby(set, 2)->refreshButton->IsInteractable());
    EXPECT_EQ(RunnerOf(set, 0)->ActivePlayers().size(), 2u);
}

TEST(LobbyGames, AGamepadAloneChoosesAndPressesTheLobbysButtons) {
    GameSet set({Record("Alice")});
    ASSERT_TRUE(EnterLobby(set, 0));
    engine::Gamepad& pad = engine::InputDevices::Of(*set[0].world).GetGamepad();
    pad.SetConnected(true);
    const auto press = [&](engine::GamepadButton button) {
        pad.SetButton(button, true);
        set.Step();
        set.Step();
        pad.SetButton(button, false);
        set.Step();
    };
    const auto selected = [&]() -> const engine::Selectable* {
        auto in = set.In(0);
        const engine::EventSystem* events = engine::EventSystem::Current();
        return events ? events->Selected() : nullptr;
    };
    MultiplayerView* view = Lobby(set, 0);
    press(engine::GamepadButton::South);  // the first press only shows where the choice is
    EXPECT_EQ(selected(), view->quickPlayButton.Get());
    for (int i = 0; i < 4 && selected() != view->findSessionButton.Get(); ++i)
        press(engine::GamepadButton::DpadDown);
    ASSERT_EQ(selected(), view->findSessionButton.Get());
    press(engine::GamepadButton::South);  // the advert, then the list
    ASSERT_TRUE(
        set.RunUntil([&] { return view->sessionListWindow->ActiveSelf() && !view->IsBlocked(); }, 30));
    press(engine::GamepadButton::South);  // the choice went with the start window: this one shows it again
    EXPECT_EQ(selected(), view->closeSessionListButton.Get()) << "the list's back button is chosen first";
    press(engine::GamepadButton::South);
    EXPECT_TRUE(view->multiplayerStartWindow->ActiveSelf());
    EXPECT_FALSE(view->sessionListWindow->ActiveSelf());
}

}  // namespace
