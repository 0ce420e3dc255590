// Two whole games, each in its own process, on one machine over real UDP on 127.0.0.1, steered
// through their screens as two players would. No relay is started by hand: the first game's
// connector starts the relay inside that game, and the second game finds it at the same port.
// Each test run picks its own port, so parallel runs never meet.
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/Loopback.h"

using testing_support::GameProcess;
using testing_support::GameProcessOptions;
using testing_support::Shown;

namespace {

GameProcessOptions Options(std::uint16_t port, std::uint32_t seed) {
    GameProcessOptions o;
    o.relayPort = port;
    o.seed = seed;
    return o;
}

// Boots the game to the menu and takes it online, as the menu's Online button does.
void GoOnline(GameProcess& game) {
    const auto menu = game.WaitScene("Menu", 40);
    ASSERT_TRUE(menu.ok) << menu.text << "\n" << game.Lines();
    const auto online = game.Press("Online");
    ASSERT_TRUE(online.ok) << online.text << "\n" << game.Lines();
    const auto lobby = game.WaitScene("OnlineLobby", 30);
    ASSERT_TRUE(lobby.ok) << lobby.text << "\n" << game.Lines();
}

TEST(GamesInProcesses, BothGoOnlineAndTheSecondFindsTheRelayTheFirstStarted) {
    const std::uint16_t port = testing_support::FreePort();
    GameProcess a("game A", Options(port, 11));
    GameProcess b("game B", Options(port, 12));
    GoOnline(a);
    GoOnline(b);
    if (HasFatalFailure()) return;

    // The first game to ask finds nothing at the port and starts its own relay there.
    EXPECT_TRUE(a.Ask("probe").ok) << a.Lines();
    const Shown first = a.ShowWhen([](const Shown& s) { return s.embeddedRelay; }, 15);
    ASSERT_TRUE(first.embeddedRelay) << a.Lines();
    EXPECT_EQ(first.scene, "OnlineLobby");

    // The second game reaches that relay through its own connector and starts none.
    const auto joined = b.Ask("lobby", 20);
    EXPECT_TRUE(joined.ok) << joined.text << "\n" << b.Lines();
    EXPECT_EQ(joined.text, "in the lobby");
    EXPECT_FALSE(b.Show().embeddedRelay) << b.Lines();
    EXPECT_TRUE(a.Show().embeddedRelay);
}

}  // namespace
