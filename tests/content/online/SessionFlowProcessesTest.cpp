// The session flow (game/sessionflow) in three whole games, each in its own process, over real UDP
// on 127.0.0.1: each opens the intro scene by its path, one creates a session from the browser,
// the other two find it listed and join it, and the owner's start takes all three to the loaded
// map, behind a loading screen that lets go on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/SessionFlowScenes.h"
#include "support/GameProcess.h"
#include "support/Loopback.h"

using testing_support::FlowShown;
using testing_support::GameProcess;
using testing_support::RelayGameOptions;

namespace {

bool Lists(const FlowShown& s, const std::string& session) {
    return std::any_of(s.rows.begin(), s.rows.end(),
                       [&](const std::string& row) { return row.rfind(session + " ", 0) == 0; });
}

TEST(SessionFlowProcesses, ThreeGamesGoThroughTheSessionFlowToTheLoadedMap) {
    const std::uint16_t port = testing_support::FreePort();
    GameProcess a{"game A", RelayGameOptions(port, 21)};
    GameProcess b{"game B", RelayGameOptions(port, 22)};
    GameProcess c{"game C", RelayGameOptions(port, 23)};
    GameProcess* games[] = {&a, &b, &c};

    // One after the other, so the first one's relay is up when the others look for it.
    for (GameProcess* game : games) {
        GAME_STEP(*game, WaitScene("Menu", 40));
        GAME_STEP(*game, Load(SessionFlowScenes::kIntro));
        const FlowShown in = game->FlowWhen([](const FlowShown& s) { return s.status == "InLobby"; }, 20);
        ASSERT_EQ(in.status, "InLobby") << game->Lines();
    }

    GAME_STEP(a, Press("SessionListPanel/NewSession"));
    GAME_STEP(a, Press("CreateSessionPanel/Create"));
    GAME_STEP(a, WaitScene(SessionFlowScenes::kLobby, 30));
    const FlowShown owner = a.Flow();
    ASSERT_EQ(owner.session.rfind("Room:", 0), 0u) << a.Lines();
    EXPECT_TRUE(owner.owner);

    for (GameProcess* joiner : {&b, &c}) {
        const FlowShown listed =
            joiner->FlowWhen([&](const FlowShown& s) { return Lists(s, owner.session); }, 20);
        ASSERT_TRUE(Lists(listed, owner.session)) << joiner->Lines();
        GAME_STEP(*joiner, FlowJoin(owner.session));
        GAME_STEP(*joiner, WaitScene(SessionFlowScenes::kLobby, 30));
    }
    for (GameProcess* game : games) {
        const FlowShown room = game->FlowWhen([](const FlowShown& s) { return s.listed.size() == 3; }, 20);
        EXPECT_EQ(room.listed.size(), 3u) << game->Lines();
        EXPECT_EQ(room.session, owner.session);
        EXPECT_EQ(room.owner, game == &a);
    }

    GAME_STEP(a, Press("RoomLobby/Start"));
    for (GameProcess* game : games) {
        GAME_STEP(*game, WaitScene(SessionFlowScenes::kMap, 30));
        const FlowShown map = game->FlowWhen([](const FlowShown& s) { return !s.loading; }, 20);
        EXPECT_FALSE(map.loading) << game->Lines();
        EXPECT_EQ(map.status, "Started");
        EXPECT_EQ(map.session, owner.session);
    }
}

}  // namespace
