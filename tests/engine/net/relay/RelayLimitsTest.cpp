// The relay's limits: a peer over its message rate or size, over the objects and state it may
// hold, or sending refused messages on and on, is disconnected with a reason while the others go
// on; sessions per relay and the session events it logs; names it refuses; what it delivers
// however large (snapshots, session lists).
#include "engine/net/session/NetworkString.h"
#include "engine/net/session/Networked.h"
#include "support/NetFixture.h"

namespace nettest {
namespace {

// An object with about 32 KB of state.
class Blob : public NetworkBehaviour {
public:
    Networked<NetworkString<8000>> text{this};
};

class RelayLimitsTest : public NetFixture {
protected:
    // The tests here call this before they add a peer, or in a loop once the clients of the last
    // round are gone, so no connection has to outlive the old relay.
    void Reconfigure(RelayConfig config) {
        relay.reset();  // one listener at a time
        relay = std::make_unique<Relay>(net->Listen(), clock, std::move(config));
    }
    // A spawn of the player's object `serial` with `words` words of state.
    static WireWriter Spawn(PlayerRef owner, std::uint32_t serial, std::size_t words) {
        protocol::ObjectRecord o;
        o.id = NetworkId::ForSpawn(owner, serial);
        o.prefab = 1;
        o.words.assign(words, 7);
        WireWriter w;
        protocol::Begin(w, protocol::Msg::Spawn);
        protocol::WriteObject(w, o, false);
        return w;
    }
    // Steps a little and tells whether the raw client's connection was closed, and why.
    std::optional<DisconnectReason> ClosedAfterAWhile(RawClient& raw) {
        // The loop takes every waiting event off the connection and keeps just the disconnect
        // reason, so other messages that arrive meanwhile are lost to the caller. An empty result
        // means the connection was still open after 0.3 s.
        std::optional<DisconnectReason> why;
        StepUntil(
            [&] {
                TransportEvent e;
                while (raw.t->Poll(e))
                    if (e.type == TransportEvent::Type::Disconnected) why = e.disconnectReason;
                return why.has_value();
            },
            0.3);
        return why;
    }
    // Counts entries of every level since the capture began, so a test with several bursts sees
    // their sum.
    static std::size_t Lines(const LogCapture& log, std::string_view fragment) {
        return std::count_if(log.Entries().begin(), log.Entries().end(),
                             [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
    }
};

TEST_F(RelayLimitsTest, ASpawnBeyondTheObjectOrStateLimitsDisconnectsItsSenderAndTheOthersGoOn) {
    struct Case {
        const char* name;
        void (*limit)(RelayConfig&);
        // `first` sends all its spawns before `second` sends any. Where a limit is per player,
        // `first` goes over it alone; where it is per session, `first` stays below and a spawn of
        // `second` tips the total.
        int firstSpawns, secondSpawns;
        std::size_t words;
        bool firstIsDropped;
        const char* logged;
    };
    // With 3 objects per player, the fourth spawn of `first` is one too many. With 5 per session,
    // 3 from `first` and 3 from `second` make six, and `second` is dropped because it sent the
    // sixth. The state cases rely on 200 words fitting once but not twice into 1000 bytes, and
    // twice but not three times into 2000.
    const Case cases[] = {
        {"objects per player", [](RelayConfig& c) { c.maxObjectsPerPlayer = 3; }, 4, 1, 1, true,
         "the player's limit of 3 objects"},
        {"state per player", [](RelayConfig& c) { c.maxStateBytesPerPlayer = 1000; }, 2, 1, 200, true,
         "the player's limit of 1000 state bytes"},
        {"objects per session", [](RelayConfig& c) { c.maxObjectsPerSession = 5; }, 3, 3, 1, false,
         "the session's limit of 5 objects"},
        {"state per session", [](RelayConfig& c) { c.maxStateBytesPerSession = 2000; }, 2, 1, 200, false,
         "the session's limit of 2000 state bytes"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RelayConfig config;
        k.limit(config);
        Reconfigure(config);
        RawClient first = JoinRaw("Room");
        RawClient second = JoinRaw("Room");
        for (int i = 0; i < k.firstSpawns; ++i) first.Send(Spawn(first.Local(), 1 + i, k.words));
        // Lets the relay take in the spawns of `first` before those of `second`, so that it is
        // clear whose spawn crosses a session limit.
        StepFor(0.1);
        for (int i = 0; i < k.secondSpawns; ++i) second.Send(Spawn(second.Local(), 1 + i, k.words));
        RawClient& over = k.firstIsDropped ? first : second;
        EXPECT_EQ(ClosedAfterAWhile(over), DisconnectReason::OverLimit);
        EXPECT_EQ(relay->ClientCount(), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, k.logged));
        // What the dropped peer held is let go with it: the survivor may spawn again.
        RawClient& survivor = k.firstIsDropped ? second : first;
        // Serial 100 keeps clear of the ids used above, which start at 1. In the case of 5 objects
        // per session the survivor holds 3; if the 2 accepted from the dropped peer still counted,
        // this spawn would be the sixth and would close the connection.
        survivor.Send(Spawn(survivor.Local(), 100, 1));
        EXPECT_FALSE(ClosedAfterAWhile(survivor));
    }
}

TEST_F(RelayLimitsTest, ALateJoinersSnapshotOverTheTransportsLimitArrivesWhole) {
    RelayConfig config;
    // Both limits are raised, since 40 blobs of 32 KB, about 1.25 MB, belong to one player and to
    // one session, and either limit could otherwise end the test early.
    config.maxStateBytesPerPlayer = config.maxStateBytesPerSession = 4 * 1024 * 1024;
    Reconfigure(config);
    const NetworkPrefabId blob = prefabs->Register("Blob", [](World& w, const glm::vec3&, const glm::quat&) {
        Entity* e = w.CreateEntity("Blob");
        e->AddComponent<NetworkObject>();
        e->AddComponent<Blob>();
        return e;
    });
    Peer& a = AddPeer();
    Join(a, Named("Big", -1));
    std::vector<NetworkId> ids;
    for (int i = 0; i < 40; ++i) {  // 40 times 32 KB: more than the relay's end sends at once
        NetworkObject* o = a.R().Spawn(blob, {}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        // Each blob is filled with its own letter, repeating after 26, so a text that lands on a
        // neighbouring object shows up as a mismatch.
        o->GetBehaviour<Blob>()->text =
            NetworkString<8000>(std::string(7000, static_cast<char>('a' + i % 26)));
        ids.push_back(o->Id());
        StepFor(0.05);
    }
    StepFor(0.2);
    // b is added only after all 40 objects exist, so it has to get every one from the state sent
    // at its join. The lookups follow Join directly, with no further steps.
    Peer& b = AddPeer();
    Join(b, Named("Big", -1));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        NetworkObject* o = b.R().FindObject(ids[i]);
        ASSERT_NE(o, nullptr) << i;
        EXPECT_EQ(o->GetBehaviour<Blob>()->text.Get().Value(),
                  std::string(7000, static_cast<char>('a' + i % 26)));
    }
}

TEST_F(RelayLimitsTest, ASessionListOverTheTransportsLimitArrivesWhole) {
    SessionProperties props;
    // 32 values of 250 characters make 8000 bytes for each session, before keys are counted; 130
    // sessions bring the list past a million bytes.
    for (int i = 0; i < 32; ++i) props["key" + std::to_string(i)] = std::string(250, 'p');
    // The vector keeps the connections open to the end of the test; a session vanishes when its
    // last player leaves.
    std::vector<RawClient> hosts;
    for (int i = 0; i < 130; ++i) hosts.push_back(ConnectRaw());  // 130 times 8 KB of properties
    for (int i = 0; i < 130; ++i) {
        protocol::StartRequest req;
        req.name = "S" + std::to_string(i);
        req.properties = props;
        hosts[i].Send(StartMessage(req));
    }
    StepFor(0.1);
    ASSERT_EQ(relay->SessionCount(), 130);
    Peer& looker = AddPeer();
    looker.start = looker.R().JoinSessionLobby();
    ASSERT_TRUE(StepUntil([&] { return !looker.recorder->lists.empty(); }));
    ASSERT_EQ(looker.recorder->lists.back().size(), 130u);
    // Index 129 is the last entry, where a list cut short would show. All sessions carry the same
    // properties, so the order of the list does not matter.
    EXPECT_EQ(looker.recorder->lists.back()[129].properties, props);
}

TEST_F(RelayLimitsTest, NamesWithControlCharactersAreRefusedAndTheRunnerCutsThem) {
    RelayConfig config;
    config.logSessionEvents = true;
    Reconfigure(config);
    // The first name holds a line break followed by text shaped like a relay log line; written out
    // raw, it would look like an entry of its own. The others hold the control characters 0x07 and
    // 0x7F.
    for (const char* name : {"Forged\nrelay: session 'x' ended", "Bell\a", "Del\x7F"}) {
        RawClient raw = ConnectRaw();
        protocol::StartRequest req;
        req.name = name;
        raw.Send(StartMessage(req));
        // The comma operator polls first and then looks for the answer, so each step checks
        // freshly received messages.
        ASSERT_TRUE(StepUntil([&] { return raw.Poll(), raw.Has(protocol::Msg::StartFailed); }, 0.5)) << name;
        EXPECT_EQ(relay->SessionCount(), 0);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a session or lobby name with control characters"));
    // The game leaves them out, so its start goes through; the log quotes what it shows.
    Peer& a = AddPeer();
    // The tab is cut, which leaves "Tabit's". The log puts names between single quotes, so the
    // apostrophe inside the name is written as the four characters \x27 and cannot be taken for
    // the closing quote.
    Join(a, Named("Tab\tit's", -1));
    EXPECT_TRUE(relay->FindSession("Tabit's").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "session 'Tabit\\x27s' created"));
}

TEST_F(RelayLimitsTest, RefusalsAreLoggedAFewASecondAndAPeerThatKeepsSendingThemIsDropped) {
    RawClient raw = ConnectRaw();
    WireWriter unasked;  // a session creation it was not asked for
    protocol::Begin(unasked, protocol::Msg::CreateSession);
    unasked.String("X");
    // Of these 20 refusals 5 are logged one by one, and the other 15 are only counted.
    for (int i = 0; i < 20; ++i) raw.Send(unasked);
    StepFor(0.1);
    EXPECT_EQ(Lines(log, "a session creation it was not asked for"), 5u);
    StepFor(1.0);
    // After the second has passed, one more refusal brings out the summary of the 15 that were
    // held back.
    raw.Send(unasked);
    StepFor(0.1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused 15 more messages from peer 1"));
    EXPECT_EQ(relay->ClientCount(), 1);  // below the limit it stays
    for (int i = 0; i < 60; ++i) raw.Send(unasked);
    EXPECT_EQ(ClosedAfterAWhile(raw), DisconnectReason::OverLimit);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than 50 refused messages in a second"));
    // At most 5 lines from the first burst, 1 from the single message and 5 from the last burst:
    // 11, although 81 messages were sent.
    EXPECT_LE(Lines(log, "a session creation it was not asked for"), 11u);
}

TEST_F(RelayLimitsTest, CallsDroppedForALoadingPeerAreLoggedOnceAndCounted) {
    RelayConfig config;
    config.maxHeldCalls = 3;
    Reconfigure(config);
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    RawClient loading = ConnectRaw();  // joins, but never reports its scene loaded
    protocol::StartRequest req;
    req.name = "Room";
    loading.Send(StartMessage(req));
    // The calls below must be sent while this client is in the session but still loading; before
    // Joined there would be nobody to hold them for.
    ASSERT_TRUE(StepUntil([&] { return loading.Poll(), loading.Has(protocol::Msg::Joined); }));
    // Only 3 calls may be held, so each call from the fourth on pushes out the oldest: 10 - 3 = 7
    // are dropped. The drop is logged once, at the first, and the total follows when loading ends.
    for (int i = 0; i < 10; ++i) a.SceneProbe(0)->toAll(i);
    StepFor(0.1);
    EXPECT_EQ(Lines(log, "dropped the oldest call held for loading"), 1u);
    WireWriter loaded;
    protocol::Begin(loaded, protocol::Msg::SceneLoaded);
    loaded.U32(1);
    loaded.Bool(false);
    loading.Send(loaded);
    StepFor(0.1);
    loading.Poll();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped 7 calls held for peer 2"));
    // Byte 1 of a message is its type, after the version in byte 0. The 3 calls still held must
    // have been delivered once the scene was reported loaded.
    EXPECT_EQ(std::count_if(
                  loading.got.begin(), loading.got.end(),
                  [](const auto& m) { return m[1] == static_cast<std::uint8_t>(protocol::Msg::RpcFrom); }),
              3);
}

TEST_F(RelayLimitsTest, APlayerObjectIsOnlyOneTheSenderHasStateAuthorityOver) {
    auto [a, b] = TwoInRoom();
    NetworkObject* mine = a->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0), a->R().LocalPlayer());
    ASSERT_NE(mine, nullptr);
    const NetworkId id = mine->Id();
    StepFor(0.2);
    NetworkObject* replica = b->R().FindObject(id);
    ASSERT_NE(replica, nullptr);
    // b can see the replica but a spawned it and has authority, so the relay refuses the claim and
    // a never learns of a player object for b.
    b->R().SetPlayerObject(b->R().LocalPlayer(), replica);  // a's avatar as b's own
    StepFor(0.2);
    EXPECT_EQ(a->R().GetPlayerObject(b->R().LocalPlayer()), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "a player object of " + id.ToString() + " without state authority"));
    // The same call with the owner's own object goes through, which shows that authority decided
    // the refusal above. b gets back the very replica it already had.
    a->R().SetPlayerObject(a->R().LocalPlayer(), mine);
    StepFor(0.2);
    EXPECT_EQ(b->R().GetPlayerObject(a->R().LocalPlayer()), replica);
}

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
    // a joined first, so it leaves as player 1 and the master client role passes to b.
    EXPECT_TRUE(b->recorder->Has("left #1"));
    EXPECT_TRUE(b->R().IsSharedModeMasterClient());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "messages or"));
    // Below the limit nothing happens: the survivor goes on calling, a second at a time.
    for (int s = 0; s < 3; ++s) {
        // 30 calls a second stay below 40, but the three rounds add up to 90, so a count that did
        // not start afresh with time would drop b.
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
    // Empties the queue, so that the loop at the end sees only what came after the big message.
    while (raw->Poll(e)) {
    }
    // One byte over the maximum, with a valid version and message type in front, so that size is
    // the only ground for refusal.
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
    // One session is the maximum and "One" takes it, so a second name is refused, while c can
    // still join "One" because that creates nothing.
    const StartGameResult refused = Start(b, Named("Two"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.shutdownReason, ShutdownReason::RelayFull);
    Peer& c = AddPeer();
    Join(c, Named("One"));
    (void)c.R().Shutdown();
    // c has to be gone before a leaves, so that the log shows the count fall to 1/5 and then the
    // session end.
    StepFor(0.1);
    (void)a.R().Shutdown();
    StepFor(0.1);
    // Peer numbers count connections to the relay and player numbers count joins to the session:
    // the refused b was peer 2, so c is peer 3 but player #2.
    for (const char* line : {"session 'One' created in lobby 'shared' (region eu-home, up to 5 players)",
                             "player #1 (peer 1) joined 'One' (1/5)", "player #2 (peer 3) joined 'One' (2/5)",
                             "player #2 (peer 3) left 'One' (ClosedByRemote, 1/5)", "session 'One' ended"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

}  // namespace
}  // namespace nettest
