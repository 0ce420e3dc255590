// The relay's limits: a peer over its message rate or size is disconnected with a reason while the
// others go on; sessions per relay and the session events it logs.
#include "support/NetFixture.h"

namespace nettest {
namespace {

class RelayLimitsTest : public NetFixture {
protected:
    void Reconfigure(RelayConfig config) {
        relay.reset();  // one listener at a time
        relay = std::make_unique<Relay>(net->Listen(), clock, std::move(config));
    }
};

TEST_F(RelayLimitsTest, APeerOverTheMessageRateIsDisconnectedAndTheOthersGoOn) {
    RelayConfig config;
    config.maxMessagesPerSecond = 40;
    Reconfigure(config);
    auto [a, b] = TwoInRoom();
    Probe* mine = a->SceneProbe(0);
    for (int i = 0; i < 60; ++i) mine->toAll(i);  // one burst, over 40 in a second
    StepFor(0.2);
    EXPECT_TRUE(a->recorder->Has("disconnected OverLimit"));
    EXPECT_TRUE(a->recorder->Has("shutdown DisconnectedByRelay"));
    EXPECT_TRUE(a->R().IsShutDown());
    EXPECT_TRUE(b->recorder->Has("left #1"));
    EXPECT_TRUE(b->R().IsSharedModeMasterClient());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "messages or"));
    // Below the limit nothing happens: the survivor goes on calling, a second at a time.
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 30; ++i) b->SceneProbe(0)->toAll(i);
        StepFor(1.0);
    }
    EXPECT_TRUE(b->R().IsRunning());
}

TEST_F(RelayLimitsTest, AnOversizedMessageClosesItsSendersConnectionWithItsName) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    auto raw = net->Connect();
    StepFor(0.1);
    ASSERT_EQ(relay->ClientCount(), 2);
    TransportEvent e;
    while (raw->Poll(e)) {
    }
    std::vector<std::uint8_t> big(protocol::kMaxMessageBytes + 1, 0);
    big[0] = protocol::kVersion;
    big[1] = static_cast<std::uint8_t>(protocol::Msg::Rpc);
    raw->Send(kRelayPeer, big, Delivery::ReliableOrdered);
    StepFor(0.1);
    EXPECT_EQ(relay->ClientCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "oversized message"));
    EXPECT_TRUE(log.Contains("peer 2"));
    bool closed = false;
    while (raw->Poll(e))
        closed = closed || (e.type == TransportEvent::Type::Disconnected &&
                            e.disconnectReason == DisconnectReason::OverLimit);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(a.R().IsRunning());
}

TEST_F(RelayLimitsTest, AStartBeyondTheSessionLimitFailsAndJoinsStillWork) {
    RelayConfig config;
    config.maxSessions = 1;
    config.logSessionEvents = true;
    config.region = "eu-home";
    Reconfigure(config);
    Peer& a = AddPeer();
    Join(a, Named("One"));
    EXPECT_EQ(a.R().GetSessionInfo().region, "eu-home");
    Peer& b = AddPeer();
    const StartGameResult refused = Start(b, Named("Two"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.shutdownReason, ShutdownReason::RelayFull);
    Peer& c = AddPeer();
    Join(c, Named("One"));
    (void)c.R().Shutdown();
    StepFor(0.1);
    (void)a.R().Shutdown();
    StepFor(0.1);
    for (const char* line : {"session 'One' created in lobby 'shared' (region eu-home, up to 5 players)",
                             "player #1 (peer 1) joined 'One' (1/5)", "player #2 (peer 3) joined 'One' (2/5)",
                             "player #2 (peer 3) left 'One' (ClosedByRemote, 1/5)", "session 'One' ended"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

}  // namespace
}  // namespace nettest
