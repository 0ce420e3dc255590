/*
 * Follows sessions from joining to shutdown: the order of player callbacks, the handover when the
 * master leaves, shutdown from inside a callback, a lost or unreachable relay, and the names of
 * the reasons. Most evidence comes from recorders, which keep callbacks as lines of text, so a
 * test can compare whole sequences and not just final states. Players are numbered in the order
 * they join, which is why the tests join peers one after another before they expect "joined #2" or
 * "left #1".
 */
#include <set>

#include "support/NetFixture.h"

namespace nettest {
namespace {

using SessionTest = NetFixture;

TEST_F(SessionTest, PlayersJoinAndLeaveInOneOrderOnEveryPeerAfterTheSceneHasLoaded) {
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    Peer& c = AddPeer();
    Join(a, Named("Room"));
    Join(b, Named("Room"));
    Join(c, Named("Room"));
    StepFor(0.2);
    for (Peer* p : {&a, &b, &c}) EXPECT_EQ(p->R().ActivePlayers(), a.R().ActivePlayers());
    EXPECT_EQ(a.recorder->With("joined"), (std::vector<std::string>{"joined #1", "joined #2", "joined #3"}));
    EXPECT_EQ(b.recorder->With("joined"), (std::vector<std::string>{"joined #1", "joined #2", "joined #3"}));
    // C came last but still hears the two earlier players first, then itself.
    EXPECT_EQ(c.recorder->With("joined"), (std::vector<std::string>{"joined #1", "joined #2", "joined #3"}));
    // The scene had loaded before the first join on the joining peer.
    auto& lines = c.recorder->lines;
    // std::find gives end() for a missing line, so an absent "load done Room" fails here as well.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "load done Room"),
              std::find(lines.begin(), lines.end(), "joined #1"));
    EXPECT_TRUE(a.R().IsSharedModeMasterClient());
    EXPECT_FALSE(b.R().IsSharedModeMasterClient());
    EXPECT_EQ(c.R().GetSessionInfo().playerCount, 3);

    b.R().Shutdown().Forget();
    StepFor(0.2);
    EXPECT_EQ(a.recorder->With("left"), (std::vector<std::string>{"left #2"}));
    EXPECT_EQ(c.recorder->With("left"), (std::vector<std::string>{"left #2"}));
    // The ids of those who stay are not renumbered: 1 and 3 remain after 2 has left.
    EXPECT_EQ(c.R().ActivePlayers(), (std::vector<PlayerRef>{PlayerRef::FromId(1), PlayerRef::FromId(3)}));
    EXPECT_EQ(b.recorder->lines.back(), "shutdown Ok");
    EXPECT_TRUE(b.recorder->With("disconnected").empty());  // a deliberate shutdown
    EXPECT_FALSE(b.runner);                                 // its entity was destroyed
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

TEST_F(SessionTest, WhenTheMasterLeavesAuthorityMovesBeforePlayerLeftAndItsOtherObjectsGo) {
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    Peer& c = AddPeer();
    for (Peer* p : {&a, &b, &c}) Join(*p, Named("Room"));
    // Two prefabs with different fates: the avatar goes when its owner leaves, the keeper passes
    // to the new master.
    NetworkObject* plain = a.R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    NetworkObject* kept = a.R().Spawn(keeper, {}, glm::quat(1, 0, 0, 0));
    NetworkObject* ownB = b.R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    // Ids are taken while A still runs; the pointers into A's world are not used after its
    // shutdown.
    const NetworkId plainId = plain->Id(), keptId = kept->Id(), ownBId = ownB->Id();
    StepFor(0.1);

    std::vector<std::string> trace;  // what B sees, in order (objects in spawn order)
    b.SceneProbe(0)->onAuthority = [&](Probe&) { trace.push_back("authority slot"); };
    b.ProbeOf(keptId)->onAuthority = [&](Probe&) { trace.push_back("authority keeper"); };
    b.ProbeOf(plainId)->onDespawned = [&](Probe&) { trace.push_back("despawned avatar"); };
    // Asks for the master at the moment of the callback, so the trace shows that the role had
    // already moved when the leave was reported.
    b.recorder->onLine = [&](NetworkRunner& r, const std::string& line) {
        if (line == "left #1") trace.push_back(r.IsSharedModeMasterClient() ? "left, as master" : "left");
    };
    a.R().Shutdown().Forget();
    StepFor(0.2);
    // The scene's slot comes first, then the avatar and the keeper in the order A spawned them,
    // and the leave last.
    EXPECT_EQ(trace, (std::vector<std::string>{"authority slot", "despawned avatar", "authority keeper",
                                               "left, as master"}));
    EXPECT_TRUE(b.R().IsSharedModeMasterClient());
    EXPECT_EQ(c.R().MasterClient(), b.R().LocalPlayer());
    for (Peer* p : {&b, &c}) {
        EXPECT_EQ(p->R().FindObject(plainId), nullptr);
        ASSERT_NE(p->R().FindObject(keptId), nullptr);
        EXPECT_EQ(p->R().FindObject(keptId)->StateAuthority(), b.R().LocalPlayer());
        // B's own avatar is untouched by A's departure.
        EXPECT_NE(p->R().FindObject(ownBId), nullptr);
    }
    // The new master's writes replicate.
    b.SceneProbe(0)->value = 50;
    b.ProbeOf(keptId)->value = 51;
    StepFor(0.1);
    EXPECT_EQ(c.SceneProbe(0)->value.Get(), 50);
    EXPECT_EQ(c.ProbeOf(keptId)->value.Get(), 51);
}

TEST_F(SessionTest, AShutdownAskedForInsideACallbackTakesEffectAfterTheDispatch) {
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    Join(a, Named("Room"));
    Entity* second = a.world->CreateEntity("SecondListener");
    // Keeps the listener's entity alive when a scene load clears the world.
    a.world->DontDestroyOnLoad(second);
    auto* after = second->AddComponent<Recorder>();
    // Registered after A's join, so its lines begin with "joined #2".
    a.R().AddCallbacks(after);
    bool runningInside = false;
    a.recorder->onLine = [&](NetworkRunner& r, const std::string& line) {
        if (line != "joined #2") return;
        // The runner is still calling its receivers here; ending it at once would cut off those
        // that come after this one.
        r.Shutdown().Forget();
        // Read right after the request: true means the shutdown has only been noted, not yet
        // carried out.
        runningInside = r.IsRunning();
    };
    Join(b, Named("Room"));
    StepFor(0.2);
    EXPECT_TRUE(runningInside);
    // The other receiver still heard the join, then the shutdown came.
    EXPECT_EQ(after->lines, (std::vector<std::string>{"joined #2", "shutdown Ok"}));
    EXPECT_FALSE(a.runner);
    EXPECT_EQ(b.recorder->With("left"), (std::vector<std::string>{"left #1"}));
    EXPECT_TRUE(b.R().IsSharedModeMasterClient());
}

TEST_F(SessionTest, LosingTheRelayRaisesDisconnectedAndAnUnreachableOneConnectFailed) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    // Destroys the relay under a running session; it stays gone, so B's start further down finds
    // nobody.
    relay.reset();
    StepFor(0.2);
    // Being the last line, the shutdown follows the "disconnected" that is looked for next.
    EXPECT_EQ(a.recorder->lines.back(), "shutdown ConnectionLost");
    EXPECT_TRUE(a.recorder->Has("disconnected ConnectionLost"));
    EXPECT_TRUE(a.runner);  // only a shutdown asked for with destroy removes the entity
    EXPECT_FALSE(a.R().IsRunning());

    Peer& b = AddPeer();
    const StartGameResult r = Start(b, Named("Room"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.shutdownReason, ShutdownReason::ConnectionFailed);
    StepFor(0.1);
    // The whole list is compared: a peer that never got through hears no "disconnected".
    EXPECT_EQ(b.recorder->lines,
              (std::vector<std::string>{"connect failed RelayUnreachable", "shutdown ConnectionFailed"}));
}

TEST_F(SessionTest, EveryReasonHasItsOwnPrintableName) {
    // Walks the values from 0 to Last and collects their names in a set, which drops duplicates.
    // With Last at 3, four different names are needed to reach the size 4. The enum's values must
    // therefore run without gaps.
    auto names = [](auto last) {
        std::set<std::string> out;
        for (int i = 0; i <= static_cast<int>(last); ++i)
            out.insert(std::string(ToString(static_cast<decltype(last)>(i))));
        EXPECT_EQ(out.size(), static_cast<std::size_t>(last) + 1);
        // One value printing as "Unknown" would still be a distinct name and pass the size check,
        // so it is ruled out separately.
        EXPECT_EQ(out.count("Unknown"), 0u);
    };
    names(ShutdownReason::Last);
    names(DisconnectReason::Last);
    names(ConnectFailedReason::Last);
    EXPECT_EQ(ToString(ShutdownReason::SessionFull), "SessionFull");
    EXPECT_EQ(ToString(DisconnectReason::ConnectionLost), "ConnectionLost");
    EXPECT_EQ(ToString(ConnectFailedReason::RelayUnreachable), "RelayUnreachable");
}

}  // namespace
}  // namespace nettest
