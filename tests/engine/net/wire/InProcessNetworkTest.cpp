/*
 * Drives the in-process network in virtual time: nothing here waits on a real clock, because Run
 * alone moves the shared FakeClock and polls a transport after each step. The tests that set
 * latency, jitter, loss or reordering do so before ConnectPair, which must come before any
 * numbered datagram is sent, as it supplies the peer id and uses up both Connected events. Later
 * event counts can then be exact.
 */
#include <gtest/gtest.h>

#include "engine/net/wire/InProcessNetwork.h"

using namespace engine;

namespace {

class InProcessNetworkTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Must stay declared after clock: members initialize in declaration order, and this one passes
    // clock on. Both then follow the same time.
    std::shared_ptr<InProcessNetwork> net = InProcessNetwork::Create(clock, 7);

    // Polls `t` for `seconds` of virtual time in 1 ms steps, collecting events.
    std::vector<TransportEvent> Run(Transport& t, double seconds, Transport* alsoPoll = nullptr) {
        std::vector<TransportEvent> got;
        // Zero seconds neither advances nor polls. Summing 0.001 in floating point can shift the
        // step count by one, so time checks should leave a few milliseconds of margin.
        for (double s = 0; s < seconds; s += 0.001) {
            clock->Advance(0.001);
            TransportEvent e;
            // Events of the second transport are read and dropped; the result holds only those of
            // `t`.
            if (alsoPoll)
                while (alsoPoll->Poll(e)) {
                }
            while (t.Poll(e)) got.push_back(e);
        }
        return got;
    }
    // Low byte first, so 300 becomes {44, 1} and Number gives back 44 | 256 = 300. Numbers above
    // 65535 would wrap.
    static std::vector<std::uint8_t> Bytes(std::uint32_t n) {
        return {std::uint8_t(n), std::uint8_t(n >> 8)};
    }
    static std::uint32_t Number(const TransportEvent& e) { return e.data[0] | (e.data[1] << 8); }

    // A connected pair: the relay end and one client.
    void ConnectPair(std::unique_ptr<Transport>& relay, std::unique_ptr<Transport>& client, PeerId& peer) {
        // The results leave through references because ASSERT_EQ works only in a function
        // returning void.
        relay = net->Listen();
        client = net->Connect();
        auto atRelay = Run(*relay, 0.2);
        ASSERT_EQ(atRelay.size(), 1u);
        EXPECT_EQ(atRelay[0].type, TransportEvent::Type::Connected);
        peer = atRelay[0].peer;
        auto atClient = Run(*client, 0.2);
        ASSERT_EQ(atClient.size(), 1u);
        EXPECT_EQ(atClient[0].type, TransportEvent::Type::Connected);
    }
};

TEST_F(InProcessNetworkTest, DeliversAfterTheLatency) {
    net->SetConditions({.latency = 0.05});
    std::unique_ptr<Transport> relay, client;
    PeerId peer;
    ConnectPair(relay, client, peer);
    ASSERT_TRUE(client->Send(kRelayPeer, Bytes(1), Delivery::ReliableOrdered));
    // The two windows straddle the 50 ms latency: nothing by 45 ms, the datagram by 55 ms.
    EXPECT_TRUE(Run(*relay, 0.045).empty());
    auto got = Run(*relay, 0.01);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].peer, peer);
    EXPECT_EQ(Number(got[0]), 1u);
}

TEST_F(InProcessNetworkTest, ReliableDatagramsAllArriveInOrderUnderLossAndJitter) {
    net->SetConditions({.latency = 0.03, .jitter = 0.05, .loss = 0.3, .reorder = 0.3});
    std::unique_ptr<Transport> relay, client;
    PeerId peer;
    ConnectPair(relay, client, peer);
    // All 200 are sent at one virtual instant, so the order seen by the client cannot come from
    // spacing between the sends.
    for (std::uint32_t i = 0; i < 200; ++i) relay->Send(peer, Bytes(i), Delivery::ReliableOrdered);
    auto got = Run(*client, 3.0);
    ASSERT_EQ(got.size(), 200u);
    for (std::uint32_t i = 0; i < 200; ++i) EXPECT_EQ(Number(got[i]), i);
}

TEST_F(InProcessNetworkTest, UnreliableDatagramsAreLostOrDroppedWhenOvertakenButNeverGoBackwards) {
    net->SetConditions({.latency = 0.03, .jitter = 0.05, .loss = 0.2, .reorder = 0.3});
    std::unique_ptr<Transport> relay, client;
    PeerId peer;
    ConnectPair(relay, client, peer);
    std::vector<TransportEvent> got;
    for (std::uint32_t i = 0; i < 200; ++i) {
        // Sends are 10 ms apart while jitter is 50 ms, so a later datagram can overtake several
        // earlier ones.
        client->Send(kRelayPeer, Bytes(i), Delivery::UnreliableSequenced);
        for (auto& e : Run(*relay, 0.01)) got.push_back(e);
    }
    for (auto& e : Run(*relay, 1.0)) got.push_back(e);
    // Loss of 0.2 alone would leave about 160 of 200, and dropping overtaken ones lowers that
    // further. The bounds are loose because the exact count depends on random draws.
    EXPECT_LT(got.size(), 180u);
    EXPECT_GT(got.size(), 60u);
    // Strictly greater, so a datagram delivered twice fails too.
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_GT(Number(got[i]), Number(got[i - 1]));
}

TEST_F(InProcessNetworkTest, BothKindsFormOneSequenceSoNoUnreliableDatagramOvertakesAReliableOne) {
    net->SetConditions({.latency = 0.03, .jitter = 0.05, .loss = 0.3, .reorder = 0.3});
    std::unique_ptr<Transport> relay, client;
    PeerId peer;
    ConnectPair(relay, client, peer);
    std::vector<TransportEvent> got;
    for (std::uint32_t i = 0; i < 300; ++i) {
        // Multiples of three from 0 to 297 go reliably, which makes the 100 expected below; the
        // other 200 may be lost.
        relay->Send(peer, Bytes(i), i % 3 == 0 ? Delivery::ReliableOrdered : Delivery::UnreliableSequenced);
        for (auto& e : Run(*client, 0.005)) got.push_back(e);
    }
    for (auto& e : Run(*client, 2.0)) got.push_back(e);
    std::size_t reliable = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].delivery == Delivery::ReliableOrdered) ++reliable;
        if (i > 0) {  // nothing goes backwards
            EXPECT_GT(Number(got[i]), Number(got[i - 1])) << "at " << i;
        }
    }
    EXPECT_EQ(reliable, 100u);  // and every reliable one arrived
    EXPECT_GT(got.size(), 130u);
}

TEST_F(InProcessNetworkTest, ConnectionEndsAreReportedWithTheirReasons) {
    // Nothing has called Listen yet, so the attempt must end in ConnectFailed, not stay pending.
    auto lonely = net->Connect();
    auto failed = Run(*lonely, 0.1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].type, TransportEvent::Type::ConnectFailed);
    EXPECT_EQ(failed[0].connectFailedReason, ConnectFailedReason::RelayUnreachable);

    std::unique_ptr<Transport> relay, client;
    PeerId peer;
    ConnectPair(relay, client, peer);
    client->Send(kRelayPeer, Bytes(5), Delivery::ReliableOrdered);
    client.reset();  // closing delivers what was sent first
    auto atRelay = Run(*relay, 0.1);
    ASSERT_EQ(atRelay.size(), 2u);
    EXPECT_EQ(atRelay[0].type, TransportEvent::Type::Received);
    EXPECT_EQ(atRelay[1].type, TransportEvent::Type::Disconnected);
    EXPECT_EQ(atRelay[1].disconnectReason, DisconnectReason::ClosedByRemote);

    auto second = net->Connect();
    // Polling both ends here uses up the events of connecting, so that the loss is the only event
    // left for the check after Sever.
    Run(*relay, 0.1);
    Run(*second, 0.1);
    // Written out, not read from an event, so it relies on the connections made earlier in this
    // test; adding or removing one may change the id.
    const PeerId secondPeer = 3;
    net->Sever(secondPeer);
    auto lost = Run(*second, 0.1);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].disconnectReason, DisconnectReason::ConnectionLost);
    EXPECT_FALSE(second->Send(kRelayPeer, Bytes(1), Delivery::ReliableOrdered));

    auto third = net->Connect();
    Run(*relay, 0.1);
    Run(*third, 0.1);
    // Destroying the relay shows up as ConnectionLost, whereas a client destroying its own end was
    // reported to the relay as ClosedByRemote.
    relay.reset();  // the relay goes away
    auto gone = Run(*third, 0.1);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].disconnectReason, DisconnectReason::ConnectionLost);
}

}  // namespace
