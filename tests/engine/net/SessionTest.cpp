/*
 * Three peers join one room, and each peer's recorder shows what that peer saw: the scene load,
 * the joins and, once the second peer shuts down, the leave. Every expectation follows a StepFor,
 * because calls and messages between the peers take effect only as simulated time passes.
 */
#include "NetFixture.h"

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
    EXPECT_EQ(c.recorder->With("joined"), (std::vector<std::string>{"joined #1", "joined #2", "joined #3"}));
    // The scene had loaded before the first join on the joining peer.
    auto& lines = c.recorder->lines;
    // std::find gives end() for a line that is not there, so a load that was never logged fails
    // here. That "joined #1" is present was settled above.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "load done Room"),
              std::find(lines.begin(), lines.end(), "joined #1"));
    EXPECT_TRUE(a.R().IsSharedModeMasterClient());
    EXPECT_FALSE(b.R().IsSharedModeMasterClient());
    EXPECT_EQ(c.R().GetSessionInfo().playerCount, 3);

    // b joined second, so the others hear "left #2" and keep ids 1 and 3.
    b.R().Shutdown().Forget();
    StepFor(0.2);
    EXPECT_EQ(a.recorder->With("left"), (std::vector<std::string>{"left #2"}));
    EXPECT_EQ(c.recorder->With("left"), (std::vector<std::string>{"left #2"}));
    EXPECT_EQ(c.R().ActivePlayers(), (std::vector<PlayerRef>{PlayerRef::FromId(1), PlayerRef::FromId(3)}));
    EXPECT_EQ(b.recorder->lines.back(), "shutdown Ok");
    EXPECT_TRUE(b.recorder->With("disconnected").empty());  // a deliberate shutdown
    EXPECT_FALSE(b.runner);                                 // its entity was destroyed
}

}  // namespace
}  // namespace nettest
