// The room scene over a real session: one game creates a room through the session service, the
// networking layer loads the room scene, whose hook shows the hub's room view with the session's
// name; the leave button ends the session and goes back to the online lobby.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/SceneNames.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/core/SceneLoader.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/RoomView.h"
#include "support/GameSet.h"

namespace {

// Game i's hub's room view once it has entered the online lobby and its loader is idle again.
RoomView* EnterLobby(testing_support::GameSet& set, int i) {
    testing_support::OfflineGame& game = set[i];
    {
        auto in = set.In(i);
        game.root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    }
    const bool entered = set.RunUntil(
        [&] {
            auto in = set.In(i);
            return game.root->OnlineInterfaceManager() && NetworkManager::Instance() &&
                   !game.root->SceneLoader()->IsBusy();
        },
        30);
    return entered ? game.root->OnlineInterfaceManager()->RoomView() : nullptr;
}

NetworkManager& Service(testing_support::GameSet& set, int i) {
    auto in = set.In(i);
    return *NetworkManager::Instance();
}

TEST(RoomScene, ShowsTheSessionsNameOnEveryPeerAndItsLeaveButtonEndsTheSessionBackToTheLobby) {
    testing_support::GameSet set(
        {testing_support::OfflineGame::kDefaultProgress, testing_support::OfflineGame::kDefaultProgress});
    RoomView* host = EnterLobby(set, 0);
    RoomView* guest = EnterLobby(set, 1);
    ASSERT_TRUE(host && guest);
    auto inRoom = [&](int i, RoomView* room) {
        return set[i].world->ActiveSceneName() == SceneNames::OnlineRoom && room->IsShown();
    };

    {
        auto in = set.In(0);
        Service(set, 0).CreateRoomFast("Room of the hook", 2, 90, {}, {}, false);
    }
    ASSERT_TRUE(set.RunUntil([&] { return inRoom(0, host); }, 30));
    {
        auto in = set.In(1);
        Service(set, 1).ConnectToSession("Room of the hook", 2, 90, {}, false);
    }
    ASSERT_TRUE(set.RunUntil([&] { return inRoom(1, guest); }, 30));
    EXPECT_EQ(host->roomNameText->Text(), "Room of the hook");
    EXPECT_EQ(guest->roomNameText->Text(), "Room of the hook");
    EXPECT_FALSE(guest->forceStartButton->GetEntity().ActiveSelf());  // the room decides who sees it

    engine::Ref<engine::NetworkRunner> hostRunner = Service(set, 0).Runner();
    engine::Ref<engine::NetworkRunner> guestRunner = Service(set, 1).Runner();
    ASSERT_TRUE(guestRunner && guestRunner->IsRunning());
    set.Press(1, *guest->leaveSessionButton);
    EXPECT_FALSE(guest->IsShown());
    ASSERT_TRUE(set.RunUntil(
        [&] {
            return !guestRunner && set[1].world->ActiveSceneName() == SceneName(Scenes::OnlineLobby) &&
                   hostRunner->ActivePlayers().size() == 1;
        },
        30));
    EXPECT_FALSE(guest->IsShown());
    EXPECT_EQ(set[1].root->OnlineInterfaceManager()->RoomView(), guest);  // the hub lives on
    EXPECT_TRUE(inRoom(0, host));                                         // the host stays in its room
}

}  // namespace
