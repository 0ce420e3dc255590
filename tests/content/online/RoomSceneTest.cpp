// The room scene over a real session: one game creates a room through the session service, the
// networking layer loads the room scene, whose hook shows the hub's room view with the session's
// name; the leave button ends the session and goes back to the online lobby.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/SceneNames.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/OnlineConnector.h"
#include "game/core/SceneLoader.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/RoomView.h"
#include "support/GameSet.h"

namespace {

TEST(RoomScene, ShowsTheSessionsNameAndItsLeaveButtonEndsTheSessionBackToTheLobby) {
    testing_support::GameSet set({testing_support::OfflineGame::kDefaultProgress});
    testing_support::OfflineGame& game = set[0];
    {
        auto in = set.In(0);
        game.root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    }
    ASSERT_TRUE(set.RunUntil([&] { return game.root->OnlineInterfaceManager() != nullptr; }, 30));
    RoomView* room = game.root->OnlineInterfaceManager()->RoomView();
    ASSERT_NE(room, nullptr);

    NetworkManager* service = nullptr;
    {
        auto in = set.In(0);
        // The session service with runners made the game's way, through the installed connector.
        auto runnerTemplate = std::make_shared<engine::ObjectTemplate>("Runner");
        runnerTemplate->WithRoot<engine::NetworkRunner>([](engine::NetworkRunner& runner) {
            runner.Construct(engine::OnlineConnector::Installed()->Settings(
                std::make_shared<engine::NetworkPrefabTable>()));
        });
        engine::Entity* entity = game.world->CreateEntity("NetworkManager");
        entity->SetActive(false);
        service = entity->AddComponent<NetworkManager>();
        service->runnerPrefab = runnerTemplate;
        entity->SetActive(true);
        service->CreateRoomFast("Room of the hook", 2, 90, {}, {}, false);
    }
    ASSERT_TRUE(set.RunUntil(
        [&] { return game.world->ActiveSceneName() == SceneNames::OnlineRoom && room->IsShown(); }, 30));
    EXPECT_EQ(room->roomNameText->Text(), "Room of the hook");
    engine::Ref<engine::NetworkRunner> runner = service->Runner();
    ASSERT_TRUE(runner && runner->IsRunning());
    EXPECT_FALSE(room->forceStartButton->GetEntity().ActiveSelf());  // the room decides who sees it

    set.Press(0, *room->leaveSessionButton);
    EXPECT_FALSE(room->IsShown());
    ASSERT_TRUE(set.RunUntil(
        [&] { return !runner && game.world->ActiveSceneName() == SceneName(Scenes::OnlineLobby); }, 30));
    EXPECT_FALSE(room->IsShown());
    EXPECT_EQ(game.root->OnlineInterfaceManager()->RoomView(), room);  // the hub lives on
}

}  // namespace
