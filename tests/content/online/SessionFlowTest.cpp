// The session flow (game/sessionflow) with three whole games over the in-process network: each
// opens the intro scene by its path, one creates a session from the browser, the others find it
// listed and join it, only the owner can start, the map loads on every peer behind the shared
// loading screen, which lets go once every player has loaded, and only then; a report of a
// finished load counts for its true sender. On the loaded map the networked level builder builds
// for the peer that calls it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/SessionFlowScenes.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/ui/Button.h"
#include "game/assets/ObjectSpawnerSystem.h"
#include "game/assets/PrefabKeys.h"
#include "game/hud/GameplayHUD.h"
#include "game/level/Key.h"
#include "game/online/OnlineMap.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/CreateSessionPanel.h"
#include "game/sessionflow/HostSessionItem.h"
#include "game/sessionflow/RoomLobbySettings.h"
#include "game/sessionflow/SPlayer.h"
#include "game/sessionflow/Session.h"
#include "game/sessionflow/SessionListPanel.h"
#include "support/GameSet.h"

using testing_support::GameSet;

namespace {

const std::string kRecord = testing_support::OfflineGame::kDefaultProgress;

class SessionFlow : public ::testing::Test {
protected:
    GameSet set{{kRecord, kRecord, kRecord}};
    std::string session;  // the owner's session name

    App* AppOf(int i) {
        auto in = set.In(i);
        return App::FindInstance();
    }
    template <class T>
    T* Find(int i) {
        return set[i].world->FindObjectOfType<T>();
    }
    bool InScene(int i, const char* scene) {
        return set[i].world->ActiveSceneName() == scene && !set[i].world->IsSceneLoadPending();
    }
    engine::Button* ButtonNamed(int i, const char* name) {
        for (engine::Button* b : set[i].world->FindObjectsOfType<engine::Button>())
            if (b->GetEntity().Name() == name) return b;
        return nullptr;
    }
    void Press(int i, const char* name) {
        engine::Button* button = ButtonNamed(i, name);
        ASSERT_NE(button, nullptr) << name;
        set.Press(i, *button);
    }

    // Every game opens the intro scene and its browser enters the lobby.
    void OpenTheBrowsers() {
        for (int i = 0; i < set.Count(); ++i) {
            auto in = set.In(i);
            ASSERT_TRUE(set[i].world->LoadScene(SessionFlowScenes::kIntro));
        }
        ASSERT_TRUE(set.RunUntil(
            [&] {
                for (int i = 0; i < set.Count(); ++i)
                    if (!AppOf(i) || AppOf(i)->ConnectionStatus() != ConnectionStatus::InLobby) return false;
                return true;
            },
            20));
    }
    HostSessionItem* RowOf(int i, const std::string& name) {
        if (SessionListPanel* browser = Find<SessionListPanel>(i))
            for (HostSessionItem* row : browser->Rows())
                if (row->Data().roomName == name) return row;
        return nullptr;
    }
    // Game 0 creates a session from the browser; games 1 and 2 join it from their lists; all wait
    // in the room lobby until its list shows the three players.
    void EveryoneInTheRoom() {
        OpenTheBrowsers();
        if (HasFatalFailure()) return;
        Press(0, "NewSession");
        Press(0, "Create");
        ASSERT_TRUE(set.RunUntil([&] { return InScene(0, SessionFlowScenes::kLobby); }, 20));
        session = AppOf(0)->Runner()->GetSessionInfo().name;
        for (int i = 1; i < 3; ++i) {
            ASSERT_TRUE(set.RunUntil([&] { return RowOf(i, session) != nullptr; }, 20)) << "game " << i;
            // One row a listed session, each shown: no list leaves a hidden row behind.
            SessionListPanel* browser = Find<SessionListPanel>(i);
            EXPECT_EQ(browser->Rows().size(), 1u) << "game " << i;
            for (engine::Transform* child : browser->sessionList->Transform().Children())
                EXPECT_TRUE(child->GetEntity().IsDestroyPending() || child->GetEntity().ActiveSelf());
            engine::Button* join = RowOf(i, session)->GetEntity().GetComponentInChildren<engine::Button>();
            ASSERT_NE(join, nullptr);
            set.Press(i, *join);
            ASSERT_TRUE(set.RunUntil([&] { return InScene(i, SessionFlowScenes::kLobby); }, 20))
                << "game " << i;
        }
        ASSERT_TRUE(set.RunUntil(
            [&] {
                for (int i = 0; i < 3; ++i) {
                    RoomLobbySettings* room = Find<RoomLobbySettings>(i);
                    if (!room || room->Listed().size() != 3) return false;
                }
                return true;
            },
            20));
    }
    bool AllInMap() {
        for (int i = 0; i < set.Count(); ++i)
            if (!InScene(i, SessionFlowScenes::kMap)) return false;
        return true;
    }
};

TEST_F(SessionFlow, ThreePeersListCreateJoinAndOnlyTheOwnerStartsTheMapBehindOneLoadingScreen) {
    EveryoneInTheRoom();
    if (HasFatalFailure()) return;

    // Created from the panel: "Room:" and four digits, four players whatever the panel showed.
    EXPECT_EQ(session.rfind("Room:", 0), 0u) << session;
    ASSERT_EQ(session.size(), 9u) << session;
    const int digits = std::stoi(session.substr(5));
    EXPECT_GE(digits, 1000);
    EXPECT_LE(digits, 9998);
    EXPECT_EQ(AppOf(0)->Runner()->GetSessionInfo().maxPlayers, 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AppOf(i)->ConnectionStatus(), ConnectionStatus::Started);
        EXPECT_EQ(AppOf(i)->IsSessionOwner(), i == 0);
        std::vector<std::string> listed = Find<RoomLobbySettings>(i)->Listed();
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"#1", "#2", "#3"})) << "game " << i;
        // Every peer holds the session object and the three records.
        int records = 0;
        AppOf(i)->ForEachPlayer([&](SPlayer&) { ++records; });
        EXPECT_EQ(records, 3) << "game " << i;
        EXPECT_NE(AppOf(i)->Session(), nullptr) << "game " << i;
    }

    // Only the owner's start button can be pressed; a start asked for elsewhere loads nothing.
    EXPECT_TRUE(ButtonNamed(0, "Start")->IsInteractable());
    EXPECT_FALSE(ButtonNamed(1, "Start")->IsInteractable());
    {
        auto in = set.In(1);
        Find<RoomLobbySettings>(1)->OnStart();
        EXPECT_FALSE(AppOf(1)->Session()->LoadMap());
    }
    set.RunUntil([] { return false; }, 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(InScene(i, SessionFlowScenes::kLobby));
    EXPECT_FALSE(AppOf(1)->IsLoadingScreenShown());

    // The owner starts: the loading screen goes up everywhere, the map loads everywhere, and the
    // screen is let go once, 2 s after every player has loaded.
    Press(0, "Start");
    std::vector<int> shown(3, 0), released(3, 0);
    std::vector<bool> was(3, false);
    double allLoadedAt = -1, t = 0;
    for (; t < 12; t += GameSet::kDt) {
        set.Step();
        if (allLoadedAt < 0 && AllInMap()) allLoadedAt = t;
        for (int i = 0; i < 3; ++i) {
            const bool now = AppOf(i)->IsLoadingScreenShown();
            if (now && !was[i]) ++shown[i];
            if (!now && was[i]) {
                ++released[i];
                EXPECT_GE(t - allLoadedAt, 2.0) << "game " << i << " let go before everyone had loaded";
            }
            was[i] = now;
        }
    }
    ASSERT_GE(allLoadedAt, 0.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i], 1) << "game " << i;
        EXPECT_EQ(released[i], 1) << "game " << i;
        EXPECT_TRUE(InScene(i, SessionFlowScenes::kMap)) << "game " << i;
        // Each record in the map says its player has loaded; the owner's one check is over.
        int loaded = 0;
        AppOf(i)->ForEachPlayer([&](SPlayer& p) { loaded += p.DoneLoading ? 1 : 0; });
        EXPECT_EQ(loaded, 3) << "game " << i;
    }
    EXPECT_FALSE(AppOf(0)->IsLoadCheckRunning());
    EXPECT_FALSE(AppOf(0)->isLoadingLevelScene);
}

TEST_F(SessionFlow, TheLoadingScreenWaitsForAPeerThatHasNotFinishedLoading) {
    EveryoneInTheRoom();
    if (HasFatalFailure()) return;
    Press(0, "Start");
    // Game 2 stands still (its load never finishes while it does): the others wait behind the
    // loading screen, check after check.
    auto stepTwo = [&] {
        set.clock->Advance(GameSet::kDt);
        set.relay->Update();
        for (int i = 0; i < 2; ++i) set[i].world->Frame();
    };
    for (double t = 0; t < 4.0; t += GameSet::kDt) stepTwo();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(InScene(i, SessionFlowScenes::kMap)) << "game " << i;
        EXPECT_TRUE(AppOf(i)->IsLoadingScreenShown()) << "game " << i;
    }
    EXPECT_TRUE(AppOf(0)->IsLoadCheckRunning());
    // Once it goes on and loads, everyone is let go.
    ASSERT_TRUE(set.RunUntil(
        [&] {
            for (int i = 0; i < 3; ++i)
                if (!InScene(i, SessionFlowScenes::kMap) || AppOf(i)->IsLoadingScreenShown()) return false;
            return true;
        },
        10));
}

TEST_F(SessionFlow, WhenTheOwnerLeavesItsEntryGoesTwoSecondsLaterAndTheNextPlayerStarts) {
    EveryoneInTheRoom();
    if (HasFatalFailure()) return;
    const std::string first = AppOf(0)->Runner()->LocalPlayer().ToString();
    {
        auto in = set.In(0);
        Find<RoomLobbySettings>(0)->OnDisconnect();
    }
    auto listedFirst = [&](int i) {
        const std::vector<std::string> names = Find<RoomLobbySettings>(i)->Listed();
        return std::count(names.begin(), names.end(), first) > 0;
    };
    set.RunUntil([] { return false; }, 1.5);
    EXPECT_TRUE(listedFirst(1) && listedFirst(2));
    ASSERT_TRUE(set.RunUntil([&] { return !listedFirst(1) && !listedFirst(2); }, 3.0));
    for (int i = 1; i < 3; ++i) EXPECT_EQ(Find<RoomLobbySettings>(i)->Listed().size(), 2u) << "game " << i;

    // The session and its start pass to the next player.
    EXPECT_TRUE(AppOf(1)->IsSessionOwner());
    EXPECT_TRUE(ButtonNamed(1, "Start")->IsInteractable());
    EXPECT_FALSE(ButtonNamed(2, "Start")->IsInteractable());
    ASSERT_NE(AppOf(1)->Session(), nullptr);
    Press(1, "Start");
    ASSERT_TRUE(set.RunUntil(
        [&] {
            return InScene(1, SessionFlowScenes::kMap) && InScene(2, SessionFlowScenes::kMap) &&
                   !AppOf(1)->IsLoadingScreenShown() && !AppOf(2)->IsLoadingScreenShown();
        },
        15));
}

TEST_F(SessionFlow, AFinishedLoadingReportCountsForItsTrueSender) {
    EveryoneInTheRoom();
    if (HasFatalFailure()) return;
    const engine::PlayerRef second = AppOf(1)->Runner()->LocalPlayer();
    const engine::PlayerRef third = AppOf(2)->Runner()->LocalPlayer();
    engine::LogCapture log;
    {
        auto in = set.In(1);
        ASSERT_TRUE(AppOf(1)->Session()->RPC_FinishedLoading(third));  // names another player
    }
    ASSERT_TRUE(set.RunUntil([&] { return log.Contains("RPC finished loading!"); }, 5));
    Session* owners = AppOf(0)->Session();
    EXPECT_TRUE(owners->HasReportedLoading(second));
    EXPECT_FALSE(owners->HasReportedLoading(third));
    EXPECT_TRUE(log.Contains("1 of 3 finished loading!"));
    EXPECT_TRUE(owners->PostLoadCountDown.Get().IsNone());

    // In a session, a start is refused: only the lobby starts sessions.
    log.Clear();
    {
        auto in = set.In(1);
        AppOf(1)->CreateSession(nullptr);
    }
    set.Step();
    EXPECT_TRUE(log.Contains("Не подключен к лоби"));
    EXPECT_EQ(AppOf(1)->ConnectionStatus(), ConnectionStatus::Started);
    EXPECT_EQ(AppOf(1)->Runner()->GetSessionInfo().name, session);
}

TEST_F(SessionFlow, OnTheLoadedMapTheNetworkedLevelBuilderBuildsForItsCallerAlone) {
    EveryoneInTheRoom();
    if (HasFatalFailure()) return;
    Press(0, "Start");
    ASSERT_TRUE(set.RunUntil([&] { return AllInMap(); }, 20));
    set.RunUntil([] { return false; }, 3.0);

    OnlineMap* map = nullptr;
    {
        auto in = set.In(0);
        map = OnlineMap::Instance();
        ASSERT_NE(map, nullptr);
        // A networked scene object with nothing of its own to replicate.
        ASSERT_TRUE(map->Object() && map->Object()->IsValid());
        EXPECT_EQ(map->Object()->State().Size(), 0u);
        engine::Task<engine::Ref<GameplayHUD>> canvas = set[0].root->ObjectSpawner()->Spawn<GameplayHUD>(
            PrefabKeys::GameplayKeys::GameplayCanvas, glm::vec3(0), glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(set.RunUntil([&] { return canvas.IsCompleted(); }, 5));
        map->Construct(3, canvas.Result()).Forget();
    }
    ASSERT_TRUE(set.RunUntil([&] { return map->FlasksTask().IsCompleted(); }, 10));
    EXPECT_EQ(set[0].world->FindObjectsOfType<Key>().size(), static_cast<std::size_t>(map->_keysCount));
    EXPECT_GT(map->_keysCount, 0);
    for (int i = 1; i < 3; ++i) EXPECT_TRUE(set[i].world->FindObjectsOfType<Key>().empty()) << "game " << i;

    // Leaving ends the session; the intro scene comes back and the map's reference is gone.
    App* app = AppOf(0);
    {
        auto in = set.In(0);
        AppOf(0)->Disconnect();
    }
    ASSERT_TRUE(set.RunUntil([&] { return InScene(0, SessionFlowScenes::kIntro); }, 10));
    {
        auto in = set.In(0);
        EXPECT_EQ(OnlineMap::Instance(), nullptr);
    }
    // The intro scene's own App went at once: the first one stays, and its browser enters the
    // lobby again, on a runner of its own.
    EXPECT_EQ(set[0].world->FindObjectsOfType<App>(true).size(), 1u);
    EXPECT_EQ(AppOf(0), app);
    EXPECT_TRUE(set.RunUntil([&] { return AppOf(0)->ConnectionStatus() == ConnectionStatus::InLobby; }, 10));
}

}  // namespace
