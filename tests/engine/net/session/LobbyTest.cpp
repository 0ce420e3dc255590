/*
 * Covers how sessions are listed to peers in a lobby and how a start picks the session it ends up
 * in. The lobby tests leave a watcher connected, change sessions through other peers and read the
 * lists its recorder has gathered. The matchmaking tests start peers by name or by properties and
 * check which session they land in, or why they were refused. Time is stepped between a change and
 * its check, as lists and departures arrive only then.
 */
#include "support/NetFixture.h"

namespace nettest {
namespace {

using LobbyTest = NetFixture;

TEST_F(LobbyTest, ListsAreFullSnapshotsAsSessionsAppearFillCloseHideAndVanish) {
    Peer& watcher = AddPeer();
    auto joined = watcher.R().JoinSessionLobby();
    ASSERT_TRUE(StepUntil([&] { return joined.IsCompleted(); }));
    EXPECT_TRUE(joined.Result().ok);
    EXPECT_TRUE(watcher.R().IsCloudReady());
    EXPECT_EQ(watcher.R().LobbyName(), "shared");
    StepFor(0.1);
    // A reference, so lists that arrive later show up here. Each visible change below must add
    // exactly one, which is why the size is checked at every stage.
    auto& lists = watcher.recorder->lists;
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].empty());

    Peer& a = AddPeer();
    Peer& b = AddPeer();
    Join(a, Named("One", kRoom, 2));
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[1].size(), 1u);
    // Refers to an element inside the recorder's lists and is read only before the next list can
    // arrive, since growth may move the elements.
    const SessionInfo& one = lists[1][0];
    EXPECT_EQ(one.name, "One");
    EXPECT_EQ(one.region, "local");
    EXPECT_EQ(one.lobby, "shared");
    EXPECT_EQ(one.playerCount, 1);
    EXPECT_EQ(one.maxPlayers, 2);
    EXPECT_TRUE(one.isOpen && one.isVisible);

    Join(b, Named("One"));  // fills it
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[2][0].playerCount, 2);

    a.R().SetSessionOpen(false);  // closed sessions stay listed
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 4u);
    ASSERT_EQ(lists[3].size(), 1u);
    EXPECT_FALSE(lists[3][0].isOpen);
    EXPECT_FALSE(b.R().GetSessionInfo().isOpen);

    a.R().SetSessionVisible(false);  // hidden ones never
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 5u);
    EXPECT_TRUE(lists[4].empty());
    // a stays in the hidden session "One" after this, which is why the relay still counts one
    // session at the end while the last list is empty.
    b.R().Shutdown().Forget();  // a change of a hidden session sends nothing
    StepFor(0.1);
    EXPECT_EQ(lists.size(), 5u);

    Peer& c = AddPeer();
    Join(c, Named("Two"));
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 6u);
    EXPECT_EQ(lists[5][0].name, "Two");
    c.R().Shutdown().Forget();  // its last player leaves: it vanishes
    StepFor(0.1);
    ASSERT_EQ(lists.size(), 7u);
    EXPECT_TRUE(lists[6].empty());
    EXPECT_EQ(relay->SessionCount(), 1);
}

TEST_F(LobbyTest, ACustomLobbyListsOnlyItsOwnSessions) {
    Peer& shared = AddPeer();
    Peer& custom = AddPeer();
    shared.R().JoinSessionLobby().Forget();
    custom.R().JoinSessionLobby("GameMode").Forget();
    StepFor(0.1);
    EXPECT_EQ(custom.R().LobbyName(), "GameMode");

    Peer& host = AddPeer();
    // Only the lobby name sets this session apart from the one below, so each watcher must see one
    // session and not the other.
    StartGameArgs args = Named("Three");
    args.customLobbyName = "GameMode";
    Join(host, args);
    Peer& plain = AddPeer();
    Join(plain, Named("Four"));
    StepFor(0.1);
    ASSERT_FALSE(custom.recorder->lists.empty());
    ASSERT_EQ(custom.recorder->lists.back().size(), 1u);
    EXPECT_EQ(custom.recorder->lists.back()[0].name, "Three");
    EXPECT_EQ(custom.recorder->lists.back()[0].lobby, "GameMode");
    ASSERT_EQ(shared.recorder->lists.back().size(), 1u);
    EXPECT_EQ(shared.recorder->lists.back()[0].name, "Four");
}

using MatchmakingTest = NetFixture;

TEST_F(MatchmakingTest, ANamedJoinOfAFullOrClosedSessionFailsAndNeverMakesASecondOne) {
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    // Two places, taken by a and b, so the third start by name finds the session full. It must
    // fail rather than create another "Duo".
    Join(a, Named("Duo", kRoom, 2));
    Join(b, Named("Duo"));
    Peer& c = AddPeer();
    const StartGameResult full = Start(c, Named("Duo"));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.shutdownReason, ShutdownReason::SessionFull);
    EXPECT_NE(full.errorMessage.find("full"), std::string::npos);
    StepFor(0.1);
    EXPECT_EQ(c.recorder->lines.back(), "shutdown SessionFull");
    EXPECT_EQ(relay->SessionCount(), 1);
    EXPECT_EQ(relay->FindSession("Duo")->playerCount, 2);

    // Closing and then freeing a place leaves 1 of 2 players, so only the closed state can be the
    // reason d is refused.
    a.R().SetSessionOpen(false);
    b.R().Shutdown().Forget();
    StepFor(0.1);
    Peer& d = AddPeer();
    const StartGameResult closed = Start(d, Named("Duo"));
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.shutdownReason, ShutdownReason::SessionClosed);
    EXPECT_EQ(relay->SessionCount(), 1);
}

TEST_F(MatchmakingTest, RandomJoinsMatchEveryGivenPropertyAndNameOnlySessionsTheyCreate) {
    // Counts the calls of the name generator. It must rise only when a start creates a session,
    // not when it joins one.
    int generated = 0;
    auto random = [&](SessionProperties props, bool withGenerator = true) {
        StartGameArgs a;
        a.properties = std::move(props);
        a.sceneIndex = kRoom;
        a.playerCount = 5;
        if (withGenerator) a.sessionNameGenerator = [&] { return "Gen" + std::to_string(++generated); };
        return a;
    };
    const SessionProperties quick = {{"private", false}, {"roundTime", 90}};
    // Three sessions that must not match `quick`, each for one reason: "Hidden" has the right
    // properties but is not visible, "Private" differs in `private`, and "Long" has a round time
    // of 60 instead of 90.
    StartGameArgs hidden = Named("Hidden");
    hidden.isVisible = false;
    hidden.properties = quick;
    StartGameArgs privateRoom = Named("Private");
    privateRoom.properties = {{"private", true}, {"roundTime", 90}};
    StartGameArgs longRoom = Named("Long");
    longRoom.properties = {{"private", false}, {"roundTime", 60}};
    for (StartGameArgs* args : {&hidden, &privateRoom, &longRoom}) Join(AddPeer(), *args);
    EXPECT_EQ(generated, 0);

    Peer& first = AddPeer();
    Join(first, random(quick));  // none matches (the hidden one is not offered): a new one
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(first.R().GetSessionInfo().name, "Gen1");
    EXPECT_EQ(first.R().GetSessionInfo().properties, quick);

    Peer& second = AddPeer();
    Join(second, random(quick));  // joins it: the generator is not called
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(second.R().GetSessionInfo().name, "Gen1");

    Peer& third = AddPeer();
    Join(third, random({{"private", true}}));  // a subset of the properties is enough
    EXPECT_EQ(third.R().GetSessionInfo().name, "Private");

    Peer& fourth = AddPeer();
    // No session matches and no generator is given, so a new one gets a name that starts with
    // "session-"; rfind from position 0 tests just that prefix. The total is the three above,
    // "Gen1" and this one: 5.
    Join(fourth, random({{"roundTime", "90"}}, false));  // a string is not the int 90
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(fourth.R().GetSessionInfo().name.rfind("session-", 0), 0u);
    EXPECT_EQ(relay->SessionCount(), 5);
}

TEST_F(MatchmakingTest, WhatAStartLeavesUnsetHasItsStatedDefaults) {
    Peer& a = AddPeer();
    ASSERT_TRUE(Start(a, StartGameArgs{}).ok);
    // The start can succeed before the join callback has run, so the test waits for it before it
    // reads the session.
    ASSERT_TRUE(StepUntil([&] { return a.recorder->Has("joined #1"); }));
    const SessionInfo& info = a.R().GetSessionInfo();
    EXPECT_EQ(info.maxPlayers, StartGameArgs::kDefaultPlayerCount);
    EXPECT_TRUE(info.isOpen);
    EXPECT_TRUE(info.isVisible);
    EXPECT_EQ(info.lobby, "shared");
    EXPECT_EQ(a.R().CurrentSceneIndex(), -1);
    EXPECT_TRUE(a.recorder->With("load").empty());  // no scene, no loading
    EXPECT_TRUE(a.R().IsSharedModeMasterClient());
    EXPECT_FALSE(a.R().IsServer());
    EXPECT_EQ(a.R().GetTopology(), Topology::Shared);
}

}  // namespace
}  // namespace nettest
