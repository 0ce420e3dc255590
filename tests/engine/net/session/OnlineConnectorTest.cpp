// The game's way to a relay over loopback UDP: the configured relay first, else one started
// inside the game, found by the next game on the same machine; reachability; the settings file.
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/net/session/OnlineConnector.h"
#include "support/Loopback.h"
#include "support/NetFixture.h"

namespace nettest {
namespace {

using testing_support::FreePort;

class OnlineConnectorTest : public ::testing::Test {
protected:
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<NetworkPrefabTable> prefabs = TestPrefabs();
    LogCapture log;

    OnlineOptions Options(std::uint16_t port) const {
        OnlineOptions o;
        o.relay = {"127.0.0.1", port};
        o.checkTimeoutMs = 300;
        o.enet.connectTimeoutMs = 300;
        o.enet.timeoutMs = 1000;
        return o;
    }
    // Pumps the connectors and runs a frame of every world, on real time, until `done` or 5 s.
    bool Until(const std::vector<OnlineConnector*>& connectors, const std::vector<Peer*>& peers,
               const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            for (auto* c : connectors) c->Pump();
            for (auto* p : peers) p->world->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST_F(OnlineConnectorTest, TwoGamesOnOneMachineFindEachOtherThroughTheFirstOnesRelay) {
    const std::uint16_t port = FreePort();
    auto first = OnlineConnector::Create(Options(port), clock);
    EXPECT_FALSE(first->EmbeddedRunning());  // nothing opened before anyone asks
    EXPECT_TRUE(first->Reachable());         // not checked yet: not thrown out meanwhile
    ASSERT_TRUE(Until({first.get()}, {}, [&] { return first->EmbeddedRunning(); }));
    EXPECT_EQ(first->EmbeddedPort(), port);
    EXPECT_TRUE(first->Reachable());

    auto second = OnlineConnector::Create(Options(port), clock);
    second->Reachable();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the first check of `second`
    ASSERT_TRUE(Until({first.get(), second.get()}, {}, [&] { return second->Reachable(); }));
    EXPECT_FALSE(second->EmbeddedRunning());

    auto a = BuildPeer(clock, first->Settings(prefabs));
    auto b = BuildPeer(clock, second->Settings(prefabs));
    a->start = a->R().StartGame(NamedStart("Pair"));
    ASSERT_TRUE(Until({first.get(), second.get()}, {a.get(), b.get()}, [&] { return a->R().IsRunning(); }));
    b->start = b->R().StartGame(NamedStart("Pair"));
    ASSERT_TRUE(Until({first.get(), second.get()}, {a.get(), b.get()},
                      [&] { return a->recorder->Has("joined #2") && b->recorder->Has("joined #1"); }));
    EXPECT_EQ(b->R().GetSessionInfo().name, "Pair");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "joined 'Pair' (2/5)"));  // the first game's relay logs it

    // The hosting game goes: the other one hears of it.
    a.reset();
    first.reset();
    ASSERT_TRUE(Until({second.get()}, {b.get()}, [&] { return b->R().IsShutDown(); }));
    EXPECT_TRUE(b->recorder->Has("disconnected ClosedByRemote") ||
                b->recorder->Has("disconnected ConnectionLost"));
}

TEST_F(OnlineConnectorTest, ARunnerWhoseRelayIsSilentGoesToTheEmbeddedOneInstead) {
    auto connector = OnlineConnector::Create(Options(FreePort()), clock);
    auto peer = BuildPeer(clock, connector->Settings(prefabs));
    connector->Attach(*peer->world);
    peer->start = peer->R().StartGame(NamedStart("Alone"));
    ASSERT_TRUE(Until({}, {peer.get()}, [&] { return peer->recorder->Has("joined #1"); }));
    EXPECT_TRUE(connector->EmbeddedRunning());
    EXPECT_TRUE(peer->start.Result().ok);
    EXPECT_FALSE(peer->recorder->Has("connect failed RelayUnreachable"));  // the fallback is unseen
    EXPECT_EQ(peer->R().GetSessionInfo().region, "local");
    connector->Detach();
}

TEST_F(OnlineConnectorTest, NothingAnsweringAndNoRoomForOwnRelayIsUnreachable) {
    // Something that is no relay holds the port: no answer there, and no relay of ours fits.
    const int squatter = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(squatter, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(squatter, reinterpret_cast<sockaddr*>(&a), &len);
    auto connector = OnlineConnector::Create(Options(ntohs(a.sin_port)), clock);
    EXPECT_TRUE(connector->Reachable());
    EXPECT_TRUE(Until({connector.get()}, {}, [&] { return !connector->Reachable(); }));
    EXPECT_FALSE(connector->EmbeddedRunning());
    EXPECT_TRUE(log.Contains("no relay started here"));
    close(squatter);
}

TEST_F(OnlineConnectorTest, AGivenReachabilityIsWhatItAnswersAndNothingIsChecked) {
    // In-process games (a transport given) are reachable unless their own answer says otherwise.
    bool up = true;
    OnlineOptions o = Options(1);
    o.transport = [] { return std::unique_ptr<Transport>(); };
    o.reachable = [&up] { return up; };
    auto connector = OnlineConnector::Create(o, clock);
    EXPECT_TRUE(connector->Reachable());
    up = false;
    EXPECT_FALSE(connector->Reachable());
    connector->Pump();
    EXPECT_FALSE(connector->EmbeddedRunning());
    up = true;
    EXPECT_TRUE(connector->Reachable());
}

TEST_F(OnlineConnectorTest, AWorldThatGoesFirstLeavesTheConnectorWhole) {
    auto connector = OnlineConnector::Create(Options(FreePort()), clock);
    auto world = std::make_unique<World>(clock);
    connector->Attach(*world);
    connector->Reachable();
    world->Frame();
    world.reset();
    connector->Pump();
    connector->Detach();  // nothing left to detach from: no harm
    auto again = std::make_unique<World>(clock);
    connector->Attach(*again);
    EXPECT_TRUE(Until({}, {}, [&] {
        again->Frame();
        return connector->EmbeddedRunning();
    }));
    connector->Detach();
}

TEST_F(OnlineConnectorTest, TheSettingsFileNamesTheRelayAndTheLauncherOptionWins) {
    const auto file =
        std::filesystem::temp_directory_path() / ("nibbet-online-" + std::to_string(getpid()) + ".cfg");
    {
        std::ofstream out(file);
        out << "# where the relay is\n\nvolume = 3\nrelay = 10.0.0.7:9000  # the house server\nnonsense\n";
    }
    EXPECT_EQ(LoadOnlineOptions("", file).relay, (RelayAddress{"10.0.0.7", 9000}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ":5: expected 'key = value'"));
    EXPECT_EQ(LoadOnlineOptions("relay.lan", file).relay, (RelayAddress{"relay.lan", kDefaultRelayPort}));
    EXPECT_EQ(LoadOnlineOptions("bad host!", file).relay, (RelayAddress{"10.0.0.7", 9000}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "--relay bad host!"));
    {
        std::ofstream out(file);
        out << "relay = ;rm -rf /\n";
    }
    EXPECT_EQ(LoadOnlineOptions("", file).relay, RelayAddress{});  // refused: the default stays
    EXPECT_EQ(LoadOnlineOptions("", file.string() + ".missing").relay, RelayAddress{});
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace nettest
