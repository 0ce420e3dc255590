// The UDP transport over loopback: connecting, both channels, refusals, time-outs and reasons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/EnetTransport.h"

namespace {

using namespace engine;
using Type = TransportEvent::Type;

// 400 ms keeps a time-out well inside the 3 s that PumpUntil waits by default, so the test sees
// the failure event and not the end of its own wait.
EnetOptions Quick() {
    EnetOptions o;
    o.timeoutMs = 400;
    o.connectTimeoutMs = 400;
    return o;
}

// Polls every transport until `done` holds or `seconds` pass; each event goes to `seen`.
bool PumpUntil(std::initializer_list<EnetTransport*> ends, const std::function<bool()>& done,
               const std::function<void(EnetTransport*, const TransportEvent&)>& seen, double seconds = 3) {
    // All ends share this thread, so a handshake or an acknowledgement moves on only while its
    // transport is polled; one left out of `ends` looks dead to its peer. Null entries are
    // skipped. Waiting events are handed over before `done` is asked, so a condition on an exact
    // count fails if more events arrive than expected.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (EnetTransport* t : ends) {
            TransportEvent e;
            while (t && t->Poll(e)) seen(t, e);
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// GoogleTest builds a new fixture for each test, so each has its own relay. Port 0 lets the system
// pick a free port, which At() reads back from the listener. At() dereferences `relay`, so the
// tests assert it first.
struct Loopback : ::testing::Test {
    std::unique_ptr<EnetTransport> relay = EnetTransport::Listen({"127.0.0.1", 0}, Quick());
    RelayAddress At() const { return {"127.0.0.1", relay->Port()}; }
};

TEST_F(Loopback, ConnectsAndCarriesBothChannelsWithTheirDeliveryAndTheClosingReason) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    ASSERT_TRUE(client);
    // 0 stands for no peer yet. The id comes with the relay's own Connected event, and the relay
    // needs it to send anything back.
    PeerId peer = 0;
    bool clientUp = false;
    std::vector<TransportEvent> atRelay, atClient;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (t == relay.get()) {
            if (e.type == Type::Connected) peer = e.peer;
            atRelay.push_back(e);
        } else {
            clientUp = clientUp || e.type == Type::Connected;
            atClient.push_back(e);
        }
    };
    // Each side learns of the connection by its own event, so the wait covers both.
    ASSERT_TRUE(PumpUntil({relay.get(), client.get()}, [&] { return peer != 0 && clientUp; }, record));
    const std::vector<std::uint8_t> up{1, 2, 3}, down{9};
    EXPECT_TRUE(client->Send(kRelayPeer, up, Delivery::ReliableOrdered));
    EXPECT_TRUE(client->Send(kRelayPeer, down, Delivery::UnreliableSequenced));
    EXPECT_TRUE(relay->Send(peer, down, Delivery::ReliableOrdered));
    EXPECT_FALSE(relay->Send(peer + 100, down, Delivery::ReliableOrdered));  // no such peer
    client->Flush();
    relay->Flush();
    // Drops the Connected events so that sizes and indexes count data only. Nothing was polled
    // since the sends, so no data event is lost here.
    atRelay.clear();
    atClient.clear();
    // Two packets went up and one came down; the send to the unknown peer must add nothing.
    ASSERT_TRUE(PumpUntil({relay.get(), client.get()}, [&] { return atRelay.size() == 2 && atClient.size() == 1; },
                          record));
    EXPECT_EQ(atRelay[0].data, up);
    EXPECT_EQ(atRelay[0].peer, peer);
    EXPECT_EQ(atRelay[0].delivery, Delivery::ReliableOrdered);
    EXPECT_EQ(atRelay[1].data, down);
    EXPECT_EQ(atRelay[1].delivery, Delivery::UnreliableSequenced);
    EXPECT_EQ(atClient[0].data, down);

    relay->Disconnect(peer, DisconnectReason::OverLimit);
    atClient.clear();
    ASSERT_TRUE(PumpUntil({relay.get(), client.get()}, [&] { return !atClient.empty(); }, record));
    EXPECT_EQ(atClient[0].type, Type::Disconnected);
    EXPECT_EQ(atClient[0].disconnectReason, DisconnectReason::OverLimit);
    EXPECT_EQ(relay->ConnectionCount(), 0u);
}

TEST_F(Loopback, ConnectFailuresNameTheirReason) {
    ASSERT_TRUE(relay);
    // A port where nothing listens: no answer within the time-out.
    auto other = EnetTransport::Listen({"127.0.0.1", 0}, Quick());
    // The port is copied while the listener lives; reset() then gives it up, which leaves a
    // well-formed address that nobody answers.
    const RelayAddress silent{"127.0.0.1", other->Port()};
    other.reset();
    // Connect() returns before the outcome is known; the failure arrives later as an event.
    auto lost = EnetTransport::Connect(silent, Quick());
    ConnectFailedReason why = ConnectFailedReason::None;
    auto failed = [&](EnetTransport*, const TransportEvent& e) {
        if (e.type == Type::ConnectFailed) why = e.connectFailedReason;
    };
    ASSERT_TRUE(PumpUntil({lost.get()}, [&] { return why != ConnectFailedReason::None; }, failed));
    EXPECT_EQ(why, ConnectFailedReason::RelayUnreachable);

    // A relay that takes one connection refuses the second.
    EnetOptions one = Quick();
    one.maxConnections = 1;
    auto small = EnetTransport::Listen({"127.0.0.1", 0}, one);
    auto first = EnetTransport::Connect({"127.0.0.1", small->Port()}, Quick());
    bool firstUp = false;
    // The first client must hold the only slot before the second one starts, or either of them
    // could be refused.
    ASSERT_TRUE(PumpUntil({small.get(), first.get()}, [&] { return firstUp; },
                          [&](EnetTransport* t, const TransportEvent& e) {
                              firstUp = firstUp || (t == first.get() && e.type == Type::Connected);
                          }));
    auto second = EnetTransport::Connect({"127.0.0.1", small->Port()}, Quick());
    // `why` still holds RelayUnreachable from the case above. Without the reset the wait would end
    // after one round and the check could read the old reason.
    why = ConnectFailedReason::None;
    ASSERT_TRUE(PumpUntil({small.get(), first.get(), second.get()}, [&] { return why != ConnectFailedReason::None; },
                          [&](EnetTransport* t, const TransportEvent& e) {
                              if (t == second.get()) failed(t, e);
                          }));
    EXPECT_EQ(why, ConnectFailedReason::RelayFull);
    EXPECT_EQ(small->ConnectionCount(), 1u);
}

TEST_F(Loopback, APeerThatFallsSilentIsDroppedAfterTheTimeOut) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    PeerId peer = 0;
    bool up = false;
    ASSERT_TRUE(PumpUntil({relay.get(), client.get()}, [&] { return peer && up; },
                          [&](EnetTransport* t, const TransportEvent& e) {
                              if (e.type != Type::Connected) return;
                              if (t == relay.get()) peer = e.peer;
                              else up = true;
                          }));
    // The client stops answering (its process hangs or is killed): only the relay is polled.
    DisconnectReason why = DisconnectReason::None;
    const std::vector<std::uint8_t> ping{1};
    // The client object stays alive but unpolled, so it neither says goodbye nor acknowledges this
    // reliable packet, and the relay has to notice the silence by itself.
    relay->Send(peer, ping, Delivery::ReliableOrdered);
    ASSERT_TRUE(PumpUntil({relay.get()}, [&] { return why != DisconnectReason::None; },
                          [&](EnetTransport*, const TransportEvent& e) {
                              if (e.type == Type::Disconnected) why = e.disconnectReason;
                          }));
    EXPECT_EQ(why, DisconnectReason::ConnectionLost);
}

TEST_F(Loopback, ASecondListenerOnATakenPortIsRefused) {
    ASSERT_TRUE(relay);
    std::string error;
    // At() names the port that the fixture's relay holds. Failure shows as a null result plus text
    // in `error`.
    EXPECT_EQ(EnetTransport::Listen(At(), Quick(), &error), nullptr);
    EXPECT_NE(error.find("cannot listen"), std::string::npos);
}

TEST(RelayAddress, ParsesHostAndPortAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // A bare host takes the default port. Ports run from 1 to 65535, so 0 and 65536 test just
    // outside the range, and trailing characters as in 12x refuse the whole text. Refused rows
    // leave host and port unused.
    for (const Case& c : std::initializer_list<Case>{{"127.0.0.1", true, "127.0.0.1", kDefaultRelayPort},
                                                     {"relay.lan:9000", true, "relay.lan", 9000},
                                                     {"host:65535", true, "host", 65535},
                                                     {"host:0", false, "", 0},
                                                     {"host:65536", false, "", 0},
                                                     {"host:", false, "", 0},
                                                     {":9000", false, "", 0},
                                                     {"a b:9000", false, "", 0},
                                                     {"host;rm -rf /", false, "", 0},
                                                     {"host:12x", false, "", 0}}) {
        std::string error;
        auto a = RelayAddress::Parse(c.text, &error);
        // An assertion, because the checks on host and port dereference `a`.
        ASSERT_EQ(a.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
    }
    EXPECT_TRUE(RelayAddress::Parse("localhost")->IsLoopback());
    EXPECT_FALSE(RelayAddress::Parse("192.168.1.4")->IsLoopback());
}

}  // namespace
