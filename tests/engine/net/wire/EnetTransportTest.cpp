// The UDP transport over loopback: connecting, both deliveries in one sequence, refusals, time-outs
// and reasons; bundles of reliable messages and peers that send malformed ones; strangers' datagrams
// ENet cannot read, forged connections and messages over the relay's end's limit.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/wire/EnetTransport.h"
#include "support/Stranger.h"

namespace {

using namespace engine;
using Type = TransportEvent::Type;

// Both time-outs lie far below PumpUntil's default of three seconds, so a test that waits for one
// sees its event before the pump gives up.
EnetOptions Quick() {
    EnetOptions o;
    o.timeoutMs = 400;
    o.connectTimeoutMs = 400;
    return o;
}

// Polls every transport until `done` holds or `seconds` pass; each event goes to `seen`.
bool PumpUntil(std::initializer_list<EnetTransport*> ends, const std::function<bool()>& done,
               const std::function<void(EnetTransport*, const TransportEvent&)>& seen, double seconds = 3) {
    // A steady clock, so a change of the system's time cannot shorten or stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // A null end is skipped. Each other end is drained before `done` is asked, so the
        // condition sees everything that was waiting in this pass.
        for (EnetTransport* t : ends) {
            TransportEvent e;
            while (t && t->Poll(e)) seen(t, e);
        }
        // Called once a pass, which some tests use to service a RawEnd from inside the condition.
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, since the condition may have come true by the time the loop ran out.
    return done();
}

struct Loopback : ::testing::Test {
    // Port 0 lets the system pick a free port, so tests do not collide; At() reads back the one it
    // picked. Listen can return null, which is why tests assert `relay` before they use it.
    std::unique_ptr<EnetTransport> relay = EnetTransport::Listen({"127.0.0.1", 0}, Quick());
    RelayAddress At() const { return {"127.0.0.1", relay->Port()}; }
};

TEST_F(Loopback, ConnectsAndCarriesBothDeliveriesInTheOrderSentAndTheClosingReason) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    ASSERT_TRUE(client);
    PeerId peer = 0;
    bool clientUp = false;
    std::vector<TransportEvent> atRelay, atClient;
    // The relay's side learns the client's id from its own Connected event; later sends and checks
    // need that id.
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (t == relay.get()) {
            if (e.type == Type::Connected) peer = e.peer;
            atRelay.push_back(e);
        } else {
            clientUp = clientUp || e.type == Type::Connected;
            atClient.push_back(e);
        }
    };
    // The two ends report the connection at different moments, so both are awaited before anything
    // is sent.
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return peer != 0 && clientUp; }, record));
    const std::vector<std::uint8_t> up{1, 2, 3}, down{9}, after{4};
    // An unreliable message between two reliable ones: the relay must hand them out in this order
    // although they go by different deliveries.
    EXPECT_TRUE(client->Send(kRelayPeer, up, Delivery::ReliableOrdered));
    EXPECT_TRUE(client->Send(kRelayPeer, down, Delivery::UnreliableSequenced));
    EXPECT_TRUE(client->Send(kRelayPeer, after, Delivery::ReliableOrdered));
    EXPECT_TRUE(relay->Send(peer, down, Delivery::ReliableOrdered));
    EXPECT_FALSE(relay->Send(peer + 100, down, Delivery::ReliableOrdered));  // no such peer
    client->Flush();
    relay->Flush();
    // Drops the Connected events so that index 0 below is the first message. Nothing has been
    // polled since the sends, so no message is lost by it.
    atRelay.clear();
    atClient.clear();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return atRelay.size() == 3 && atClient.size() == 1; }, record));
    EXPECT_EQ(atRelay[0].data, up);
    EXPECT_EQ(atRelay[0].peer, peer);
    EXPECT_EQ(atRelay[0].delivery, Delivery::ReliableOrdered);
    EXPECT_EQ(atRelay[1].data, down);
    EXPECT_EQ(atRelay[1].delivery, Delivery::UnreliableSequenced);
    EXPECT_EQ(atRelay[2].data, after);
    EXPECT_EQ(atRelay[2].delivery, Delivery::ReliableOrdered);
    EXPECT_EQ(atClient[0].data, down);

    // The reason given here has to travel to the client and come out of its Disconnected event.
    relay->Disconnect(peer, DisconnectReason::OverLimit);
    atClient.clear();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return !atClient.empty(); }, record));
    EXPECT_EQ(atClient[0].type, Type::Disconnected);
    EXPECT_EQ(atClient[0].disconnectReason, DisconnectReason::OverLimit);
    EXPECT_EQ(relay->ConnectionCount(), 0u);
}

TEST_F(Loopback, ConnectFailuresNameTheirReason) {
    ASSERT_TRUE(relay);
    // A port where nothing listens: no answer within the time-out.
    auto other = EnetTransport::Listen({"127.0.0.1", 0}, Quick());
    const RelayAddress silent{"127.0.0.1", other->Port()};
    other.reset();
    auto lost = EnetTransport::Connect(silent, Quick());
    ConnectFailedReason why = ConnectFailedReason::None;
    auto failed = [&](EnetTransport*, const TransportEvent& e) {
        if (e.type == Type::ConnectFailed) why = e.connectFailedReason;
    };
    ASSERT_TRUE(PumpUntil(
        {lost.get()}, [&] { return why != ConnectFailedReason::None; }, failed));
    EXPECT_EQ(why, ConnectFailedReason::RelayUnreachable);

    // A relay that takes one connection refuses the second.
    EnetOptions one = Quick();
    // One place only, so the second client is turned away by a relay that does answer; that is why
    // the reason differs from the silent port's.
    one.maxConnections = 1;
    auto small = EnetTransport::Listen({"127.0.0.1", 0}, one);
    auto first = EnetTransport::Connect({"127.0.0.1", small->Port()}, Quick());
    bool firstUp = false;
    // The first client must hold the place before the second tries; otherwise either of them could
    // win it.
    ASSERT_TRUE(PumpUntil(
        {small.get(), first.get()}, [&] { return firstUp; },
        [&](EnetTransport* t, const TransportEvent& e) {
            firstUp = firstUp || (t == first.get() && e.type == Type::Connected);
        }));
    auto second = EnetTransport::Connect({"127.0.0.1", small->Port()}, Quick());
    why = ConnectFailedReason::None;
    ASSERT_TRUE(PumpUntil(
        {small.get(), first.get(), second.get()}, [&] { return why != ConnectFailedReason::None; },
        [&](EnetTransport* t, const TransportEvent& e) {
            // Events of the relay and of the first client are left out, so `why` can come only
            // from the second.
            if (t == second.get()) failed(t, e);
        }));
    EXPECT_EQ(why, ConnectFailedReason::RelayFull);
    // The refusal did not cost the first client its connection.
    EXPECT_EQ(small->ConnectionCount(), 1u);
}

TEST_F(Loopback, APeerThatFallsSilentIsDroppedAfterTheTimeOut) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    PeerId peer = 0;
    bool up = false;
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return peer && up; },
        [&](EnetTransport* t, const TransportEvent& e) {
            if (e.type != Type::Connected) return;
            if (t == relay.get())
                peer = e.peer;
            else
                up = true;
        }));
    // The client stops answering (its process hangs or is killed): only the relay is polled.
    DisconnectReason why = DisconnectReason::None;
    const std::vector<std::uint8_t> ping{1};
    // ENet gives up on a peer when reliable data stays unacknowledged, and this message will never
    // be answered.
    relay->Send(peer, ping, Delivery::ReliableOrdered);
    ASSERT_TRUE(PumpUntil(
        {relay.get()}, [&] { return why != DisconnectReason::None; },
        [&](EnetTransport*, const TransportEvent& e) {
            if (e.type == Type::Disconnected) why = e.disconnectReason;
        }));
    EXPECT_EQ(why, DisconnectReason::ConnectionLost);
}

TEST_F(Loopback, ASecondListenerOnATakenPortIsRefused) {
    ASSERT_TRUE(relay);
    std::string error;
    // The fixture's relay still holds the port, so Listen returns null and puts the cause into
    // `error`.
    EXPECT_EQ(EnetTransport::Listen(At(), Quick(), &error), nullptr);
    EXPECT_NE(error.find("cannot listen"), std::string::npos);
}

TEST(Bundle, SplitsWhatWasAppendedAndRefusesMalformedFraming) {
    using Bytes = std::vector<std::uint8_t>;
    // Sizes around the edge of the length encoding: 127 still fits one length byte, 128 and 300
    // need two, and an empty message is a length of 0 with nothing after it.
    const std::vector<Bytes> messages{{}, {7}, Bytes(127, 1), Bytes(128, 2), Bytes(300, 3), {4, 5}};
    Bytes bundle;
    for (const Bytes& m : messages) AppendToBundle(bundle, m);
    // The empty message takes one byte and {7} takes two, so index 3 is the length of the third
    // message.
    EXPECT_EQ(bundle[1 + 0 + 1 + 1], 127);  // one length byte below 128
    // Spans own nothing, so `bundle` must stay alive and unchanged while the parts are read.
    std::vector<std::span<const std::uint8_t>> parts;
    ASSERT_TRUE(SplitBundle(bundle, parts));
    ASSERT_EQ(parts.size(), messages.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(Bytes(parts[i].begin(), parts[i].end()), messages[i]) << i;

    Bytes lone;  // one message may be longer than a bundle; many together may not
    AppendToBundle(lone, Bytes(70000, 9));
    ASSERT_TRUE(SplitBundle(lone, parts));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].size(), 70000u);
    // An empty bundle is valid and holds no messages; the part left from the call before has to be
    // cleared.
    EXPECT_TRUE(SplitBundle({}, parts));
    EXPECT_TRUE(parts.empty());

    // An empty message adds a single length byte, so the loop ends one byte above kBundleBytes.
    Bytes tooMany;
    while (tooMany.size() <= kBundleBytes) AppendToBundle(tooMany, {});
    struct Case {
        const char* what;
        Bytes bundle;
    };
    // In the first case the length says 3 but two bytes follow; in the second {1, 1} is a whole
    // message and then 2 bytes are announced with one left. A length byte of 0x80 or more says
    // that another follows, so 0x80 at the end is cut off. FF FF FF FF 0F reads as 4294967295,
    // with one byte behind it.
    for (const Case& c :
         std::initializer_list<Case>{{"length past the end", {3, 1, 2}},
                                     {"second length past the end", {1, 1, 2, 1}},
                                     {"length cut off", {1, 1, 0x80}},
                                     {"length of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0}},
                                     {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1}},
                                     {"many tiny messages over a bundle's size", tooMany}}) {
        // Starts with a leftover part, so the emptiness checked below shows that a refusal clears
        // the output, including whole messages read before the fault.
        parts.assign(1, {});
        EXPECT_FALSE(SplitBundle(c.bundle, parts)) << c.what;
        EXPECT_TRUE(parts.empty()) << c.what;
    }
}

TEST_F(Loopback, ManyReliableMessagesArriveWholeAndInOrderAcrossBundles) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    PeerId peer = 0;
    bool up = false;
    std::vector<std::vector<std::uint8_t>> atRelay, atClient;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        const bool atRelayEnd = t == relay.get();
        // The casts to void give both branches of the conditional one type.
        if (e.type == Type::Connected) atRelayEnd ? void(peer = e.peer) : void(up = true);
        if (e.type == Type::Received) (atRelayEnd ? atRelay : atClient).push_back(e.data);
    };
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return peer && up; }, record));
    // Sizes that fill bundles exactly, overflow them, and one far larger than a bundle in between.
    std::vector<std::vector<std::uint8_t>> sent;
    for (int i = 0; i < 400; ++i) {
        // Sizes run from 1 to 700 in a scattered order: message 18 has 667 bytes, message 19 only
        // 4. Message 200 has 5000.
        const std::size_t size = i == 200 ? 5000 : static_cast<std::size_t>(1 + (i * 37) % 700);
        sent.emplace_back(size, static_cast<std::uint8_t>(i));
        // The fill byte repeats after 256 messages, so the first byte holds the upper part of the
        // number: message 300 is filled with 44 and starts with 1.
        sent.back()[0] = static_cast<std::uint8_t>(i >> 8);
        ASSERT_TRUE(client->Send(kRelayPeer, sent.back(), Delivery::ReliableOrdered));
        ASSERT_TRUE(relay->Send(peer, sent.back(), Delivery::ReliableOrdered));
    }
    client->Flush();
    relay->Flush();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()},
        [&] { return atRelay.size() >= sent.size() && atClient.size() >= sent.size(); }, record));
    // Comparing the whole lists checks count, order, sizes and contents in one go.
    EXPECT_EQ(atRelay, sent);
    EXPECT_EQ(atClient, sent);
    // More than the relay's end takes in or sends is refused at once, not dropped later.
    EXPECT_FALSE(relay->Send(peer, std::vector<std::uint8_t>(4 * protocol::kMaxMessageBytes),
                             Delivery::ReliableOrdered));
}

TEST_F(Loopback, AnUnreliableMessageTooLargeOrTooManyInARowForENetStillArrivesWhole) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    PeerId peer = 0;
    bool up = false, gone = false;
    std::vector<TransportEvent> got;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (t == relay.get()) {
            if (e.type == Type::Connected) peer = e.peer;
            if (e.type == Type::Disconnected) gone = true;
            if (e.type == Type::Received) got.push_back(e);
        } else {
            up = up || e.type == Type::Connected;
        }
    };
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return peer != 0 && up; }, record));

    // Over one fragment: ENet would send it reliably.
    std::vector<std::uint8_t> big(5000);
    // A changing pattern, so fragments joined in the wrong order would not compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(client->Send(kRelayPeer, big, Delivery::UnreliableSequenced));
    client->Flush();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return !got.empty(); }, record));
    EXPECT_EQ(got[0].data, big);

    // The 65,536th unreliable packet in a row on a channel: ENet would send that one reliably.
    got.clear();
    // 65,552 messages, enough to pass the 65,536th with 16 to spare.
    constexpr std::uint32_t kCount = 0x10000 + 16;
    // The highest byte comes first, so comparing two vectors compares the numbers: 256 is {0, 1,
    // 0}, which is greater than {0, 0, 255}.
    auto bytes = [](std::uint32_t i) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(i >> 16),
                                         static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
    };
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(client->Send(kRelayPeer, bytes(i), Delivery::UnreliableSequenced));
        // After each 500 messages both ends get about 2 ms of polling, so the queues are worked
        // off on the way. The condition is never true, so the result of this pump means nothing
        // and is ignored.
        if (i % 500 == 499) {
            client->Flush();
            PumpUntil(
                {relay.get(), client.get()}, [] { return false; }, record, 0.002);
        }
    }
    client->Flush();
    // Unreliable messages may be lost on the way, so the wait is for the last one and not for a
    // count.
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return !got.empty() && got.back().data == bytes(kCount - 1); },
        record));
    EXPECT_FALSE(gone);
    // Gaps are allowed, but what arrived must be whole and strictly rising: a repeated or late
    // message fails.
    for (std::size_t i = 1; i < got.size(); ++i) {
        ASSERT_EQ(got[i].data.size(), 3u) << "at " << i;
        EXPECT_GT(got[i].data, got[i - 1].data) << "at " << i;
    }
}

TEST_F(Loopback, AnUnreliableMessageWaitsForTheReliableOneSentBeforeIt) {
    ASSERT_TRUE(relay);
    auto client = EnetTransport::Connect(At(), Quick());
    PeerId peer = 0;
    bool up = false;
    std::vector<TransportEvent> got;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (t == relay.get() && e.type == Type::Connected) peer = e.peer;
        if (t == relay.get() && e.type == Type::Received) got.push_back(e);
        if (t != relay.get()) up = up || e.type == Type::Connected;
    };
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return peer != 0 && up; }, record));
    // A reliable message of many fragments takes several round trips (ENet's window); the small
    // unreliable one after it must not be handed out first.
    const std::vector<std::uint8_t> large(200000, 5), small{9};
    // Both messages are queued before the flush, so the small one is ready to go while the large
    // one is still being carried.
    ASSERT_TRUE(client->Send(kRelayPeer, large, Delivery::ReliableOrdered));
    ASSERT_TRUE(client->Send(kRelayPeer, small, Delivery::UnreliableSequenced));
    client->Flush();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), client.get()}, [&] { return got.size() == 2; }, record));
    EXPECT_EQ(got[0].data, large);
    EXPECT_EQ(got[1].data, small);
}

// A bare ENet end, to send what our transport never would.
struct RawEnd {
    // Owned by this struct and possibly null when ENet could not create it, hence the check in the
    // destructor. It has room for a single peer.
    ENetHost* host;
    // Set by Service() when the connection comes up; Send() must not be called before that.
    ENetPeer* peer = nullptr;
    std::optional<std::uint32_t> closedWith;  // the data of the disconnection, once it came
    explicit RawEnd(const ENetAddress* listen = nullptr)
        : host(enet_host_create(listen, 1, kEnetChannels, 0, 0)) {}
    ~RawEnd() {
        if (host) enet_host_destroy(host);
    }
    std::uint16_t Port() const {
        ENetAddress a{};
        // Asks the socket itself, because an address given with port 0 does not say which port the
        // system chose.
        enet_socket_get_address(host->socket, &a);
        return a.port;
    }
    // Services the host once; the type of event it saw (ENET_EVENT_TYPE_NONE for none).
    ENetEventType Service() {
        ENetEvent e{};
        // A time of 0 returns at once, so this is meant to be called again and again, as the tests
        // do from PumpUntil's condition.
        if (enet_host_service(host, &e, 0) <= 0) return ENET_EVENT_TYPE_NONE;
        if (e.type == ENET_EVENT_TYPE_CONNECT) peer = e.peer;
        // A received packet belongs to the caller and would leak if it were not destroyed here.
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        if (e.type == ENET_EVENT_TYPE_DISCONNECT) closedWith = e.data;
        return e.type;
    }
    void Send(std::uint8_t channel, const std::vector<std::uint8_t>& data) {
        enet_peer_send(peer, channel,
                       enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
        // Sends now; otherwise the packet would wait for the next Service().
        enet_host_flush(host);
    }
};

TEST_F(Loopback, AClientWithAnotherHandshakeOrAMalformedBundleIsClosedAndTheOthersGoOn) {
    ASSERT_TRUE(relay);
    auto good = EnetTransport::Connect(At(), Quick());
    std::vector<PeerId> connected;
    std::vector<std::pair<PeerId, DisconnectReason>> gone;
    std::vector<std::vector<std::uint8_t>> fromGood;
    PeerId goodPeer = 0;
    bool goodUp = false;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (t != relay.get()) {
            goodUp = goodUp || e.type == Type::Connected;
            return;
        }
        if (e.type == Type::Connected) connected.push_back(e.peer);
        if (e.type == Type::Disconnected) gone.emplace_back(e.peer, e.disconnectReason);
        // goodPeer is 0 until the first connection is known, and is set from it below, before any
        // message is sent.
        if (e.type == Type::Received && e.peer == goodPeer) fromGood.push_back(e.data);
    };
    ASSERT_TRUE(PumpUntil(
        {relay.get(), good.get()}, [&] { return goodUp && connected.size() == 1; }, record));
    goodPeer = connected[0];

    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = relay->Port();
    // The framing and the mark are part of the handshake: an older framing or a stranger is refused.
    for (std::uint32_t handshake : {(kEnetHandshake & ~0xFF00u) | 0x100u, 0x12345678u}) {
        RawEnd raw;
        // The first of the two values is the right handshake with just its second-lowest byte
        // replaced by 1, as 0xAABBCCDD would become 0xAABB01DD.
        enet_host_connect(raw.host, &a, kEnetChannels, handshake);
        // The comma runs Service() in each pass and lets closedWith alone decide when to stop.
        ASSERT_TRUE(PumpUntil(
            {relay.get()}, [&] { return raw.Service(), raw.closedWith.has_value(); }, record));
        // A refused handshake must not surface as a Connected event: the good client is still the
        // only one.
        EXPECT_EQ(connected.size(), 1u) << std::hex << handshake;
    }

    RawEnd raw;
    // This time the handshake is right, so the relay accepts the end and its bundle gets read.
    enet_host_connect(raw.host, &a, kEnetChannels, kEnetHandshake);
    ASSERT_TRUE(PumpUntil(
        {relay.get()},
        [&] {
            raw.Service();
            return connected.size() == 2;
        },
        record));
    const PeerId rawPeer = connected[1];
    // The length announces five bytes and two follow.
    raw.Send(kEnetSessionChannel, {5, 1, 2});  // a length past the end
    ASSERT_TRUE(PumpUntil(
        {relay.get()}, [&] { return raw.Service(), raw.closedWith && !gone.empty(); }, record));
    // One entry only: the two refused ends were never reported as connected, so they are not
    // reported as gone either.
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].first, rawPeer);
    EXPECT_EQ(gone[0].second, DisconnectReason::IncompatibleVersion);
    // The reason crosses as the number in ENet's disconnect data, so the raw end can compare it
    // without our transport.
    EXPECT_EQ(raw.closedWith, static_cast<std::uint32_t>(DisconnectReason::IncompatibleVersion));
    EXPECT_EQ(relay->ConnectionCount(), 1u);

    const std::vector<std::uint8_t> still{1, 2, 3};
    // The good client must still get a message through after its neighbour was closed.
    good->Send(kRelayPeer, still, Delivery::ReliableOrdered);
    good->Flush();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), good.get()}, [&] { return !fromGood.empty(); }, record));
    EXPECT_EQ(fromGood[0], still);
}

TEST(LoopbackClient, ARelayThatSendsAMalformedBundleIsLeftWithTheReason) {
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = 0;
    // Here the roles are swapped: the bare ENet end listens and the transport under test is the
    // client.
    RawEnd relay(&a);
    ASSERT_TRUE(relay.host);
    auto client = EnetTransport::Connect({"127.0.0.1", relay.Port()}, Quick());
    ASSERT_TRUE(client);
    std::vector<TransportEvent> seen;
    auto record = [&](EnetTransport*, const TransportEvent& e) { seen.push_back(e); };
    ASSERT_TRUE(PumpUntil(
        {client.get()},
        [&] {
            // Plays the relay's part of the handshake by sending the protocol version on the
            // handshake channel as soon as the client connects.
            if (relay.Service() == ENET_EVENT_TYPE_CONNECT)
                relay.Send(kEnetHandshakeChannel, {protocol::kVersion});
            return !seen.empty();
        },
        record));
    ASSERT_EQ(seen[0].type, Type::Connected);
    relay.Send(kEnetSessionChannel, {1, 9, 0x80});  // a whole message, then a length cut off
    // Removes the Connected event; the client is not polled between the send and this, so no event
    // of the bad bundle can be lost.
    seen.clear();
    ASSERT_TRUE(PumpUntil(
        {client.get()}, [&] { return relay.Service(), relay.closedWith && !seen.empty(); }, record));
    ASSERT_EQ(seen.size(), 1u);  // nothing of the malformed bundle is handed out
    EXPECT_EQ(seen[0].type, Type::Disconnected);
    EXPECT_EQ(seen[0].disconnectReason, DisconnectReason::IncompatibleVersion);
    EXPECT_EQ(relay.closedWith, static_cast<std::uint32_t>(DisconnectReason::IncompatibleVersion));
    // Once the client has left the relay, Send reports failure and does not queue.
    EXPECT_FALSE(client->Send(kRelayPeer, std::vector<std::uint8_t>{1}, Delivery::ReliableOrdered));
}

TEST(RelayAddress, ParsesHostAndPortAndRefusesTheRest) {
    // host and port are compared only where ok is true; the refused rows fill them with
    // placeholders.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // A text without a colon gets the default port, but a colon with nothing after it is an error.
    // 65535 is the highest port taken; 0 and 65536 are refused.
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
        // An assertion and not an expectation, because the lines below read through `a`.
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

// Reads what the relay's end has, one round of polls a pass, as the relay does.
std::size_t OneRound(EnetTransport& end, std::vector<TransportEvent>& seen) {
    // Adds to what `seen` already holds and returns how many events this round gave; it stops at
    // the first empty poll and never waits.
    TransportEvent e;
    std::size_t n = 0;
    while (end.Poll(e)) {
        seen.push_back(e);
        ++n;
    }
    return n;
}

TEST_F(Loopback, DatagramsENetCannotReadHoldNothingBack) {
    auto good = EnetTransport::Connect(At(), Quick());
    std::vector<TransportEvent> seen;
    bool up = false;
    ASSERT_TRUE(PumpUntil(
        {relay.get(), good.get()}, [&] { return up && relay->ConnectionCount() == 1; },
        [&](EnetTransport* t, const TransportEvent& e) {
            up = up || (t == good.get() && e.type == Type::Connected);
        }));
    nettest::Stranger stranger(relay->Port());
    // A fixed seed, so the garbage is the same in each run.
    engine::RandomGenerator random(3);
    const std::vector<std::uint8_t> empty, huge = nettest::Stranger::Garbage(random, 6000);
    constexpr int kMessages = 200;
    for (int i = 0; i < kMessages; ++i) {
        const std::vector<std::uint8_t> message{static_cast<std::uint8_t>(i), 1, 2};
        good->Send(kRelayPeer, message, Delivery::ReliableOrdered);
        good->Flush();
        // Four unreadable datagrams for one real message: if each of them ended a round of polls,
        // the relay would fall further behind with every pass.
        for (const auto* d : {&empty, &empty, &huge, &empty}) stranger.Send(*d);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        OneRound(*relay, seen);
    }
    auto received = [&] {
        return std::count_if(seen.begin(), seen.end(),
                             [](const TransportEvent& e) { return e.type == Type::Received; });
    };
    // Up to 300 more passes of at least 2 ms for what is still on its way, ending early once all
    // 200 are in.
    for (int pass = 0; pass < 300 && received() < kMessages; ++pass) {  // room for a loaded machine
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        OneRound(*relay, seen);
        TransportEvent e;
        // The client is polled as well, so that ENet can take in acknowledgements and resend; its
        // events are not needed.
        while (good->Poll(e)) {
        }
    }
    ASSERT_EQ(received(), kMessages);
    int next = 0;
    for (const auto& e : seen) {
        if (e.type == Type::Received) {
            // The first byte carries the message's number. 200 messages stay below 256, so it does
            // not wrap and the order can be read from it directly.
            EXPECT_EQ(e.data[0], static_cast<std::uint8_t>(next++));
        }
    }
}

TEST(LoopbackStrangers, ForgedConnectionsAreFewPerAddressAndDroppedUnanswered) {
    LogCapture log;
    EnetOptions options = Quick();
    options.maxConnections = 8;  // 16 of ENet's slots: fewer than the forgeries
    options.halfOpenTimeoutMs = 300;
    auto relay = EnetTransport::Listen({"127.0.0.1", 0}, options);
    ASSERT_TRUE(relay);
    nettest::Stranger stranger(relay->Port());
    // Forty connection requests from one address, each made with another number, and none of them
    // ever completed by the sender.
    for (std::uint32_t i = 0; i < 40; ++i) stranger.Send(nettest::Stranger::Connect(1000 + i));
    std::vector<TransportEvent> seen;
    // About 100 ms of polling, less than the 300 ms after which half-open connections go, so the
    // forgeries still hold their places when the real client arrives from the same address.
    for (int pass = 0; pass < 20; ++pass) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        OneRound(*relay, seen);
    }
    EnetOptions patient = Quick();
    // Quick()'s 400 ms could run out before a resent request finds a free place.
    patient.connectTimeoutMs = 4000;  // past the forgeries' time-out and ENet's resend of the CONNECT
    auto good = EnetTransport::Connect({"127.0.0.1", relay->Port()}, patient);
    bool up = false, failed = false;
    // The five seconds exceed the client's own limit of four, so a failure shows up as
    // ConnectFailed and ends the wait. The result is checked through `up`.
    PumpUntil(
        {relay.get(), good.get()}, [&] { return up || failed; },
        [&](EnetTransport* t, const TransportEvent& e) {
            if (t != good.get()) return;
            up = up || e.type == Type::Connected;
            failed = failed || e.type == Type::ConnectFailed;
        },
        5);
    EXPECT_TRUE(up);
    // Of the 40 requests from one address four are let in to wait, which leaves 36 refused.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "refused 36 connection attempts from addresses with 4 unanswered"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "(the last from 127.0.0.1)"));
}

TEST_F(Loopback, AMessageOverWhatTheRelaysEndTakesInClosesItsSenderWithOverLimit) {
    LogCapture log;
    auto good = EnetTransport::Connect(At(), Quick());
    // Empty until an end reports its disconnection, so the wait below can require a report from
    // both.
    std::optional<DisconnectReason> relaySaw, clientSaw;
    bool up = false;
    auto record = [&](EnetTransport* t, const TransportEvent& e) {
        if (e.type == Type::Connected && t == good.get()) up = true;
        if (e.type != Type::Disconnected) return;
        (t == good.get() ? clientSaw : relaySaw) = e.disconnectReason;
    };
    ASSERT_TRUE(PumpUntil(
        {relay.get(), good.get()}, [&] { return up && relay->ConnectionCount() == 1; }, record));
    const std::vector<std::uint8_t> big(kRelayEndMessageLimit + 1000, 9);
    // The client's own end accepts the message; the limit is applied where the relay receives it.
    ASSERT_TRUE(good->Send(kRelayPeer, big, Delivery::ReliableOrdered));
    good->Flush();
    ASSERT_TRUE(PumpUntil(
        {relay.get(), good.get()}, [&] { return relaySaw && clientSaw; }, record));
    EXPECT_EQ(relaySaw, DisconnectReason::OverLimit);
    EXPECT_EQ(clientSaw, DisconnectReason::OverLimit);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "closed peer 1: a message of 104"));
}

}  // namespace
