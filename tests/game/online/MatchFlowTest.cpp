// The match's clock, rules and statistics across peers on one fake clock, over the in-process
// network to one relay: each peer a world of its own whose match scene holds the three networked
// scene objects (no hub, no spawner: the views and avatars are others' tests). Pick-ups and catches
// are raised on each peer's buses as the networked keys and avatars raise them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/wire/InProcessNetwork.h"
#include "game/online/MatchReadyHandler.h"
#include "game/online/NetworkEventsProvider.h"
#include "game/online/OnLineGamePlayManager.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/OnlineStatsManager.h"

namespace {

using namespace engine;
using Network::MatchReadyHandler;
using Network::OnLineGamePlayManager;
using Phase = MatchReadyHandler::Phase;

// Runs several peers in one thread, with no real waiting: every Step advances the shared fake
// clock by this tick, updates the relay, then gives each peer that is not paused one frame. Play()
// takes a test through joining, loading the match scene and the get-ready count into the round.
// Tests then raise keys and catches on the peers, or make one leave, and run more frames so that
// the results travel. Checks read each peer's own copy of the networked values, or the master
// client's where a single answer is enough.
constexpr double kTick = 0.02;  // one network tick a frame
constexpr int kMatchScene = 1;

// One player's side of the match: its own world, runner and pending start. While paused it gets no
// frames and so reports nothing, which is how a peer that is slow to load is played.
struct MatchPeer {
    std::unique_ptr<World> world;
    Ref<NetworkRunner> runner;
    Task<StartGameResult> start;
    bool paused = false;

    // The scene objects can be in the world before the network has spawned them. Those are passed
    // over, so null means the peer is not ready yet.
    template <class T>
    T* Find() const {
        for (T* t : world->FindObjectsOfType<T>())
            if (t->IsSpawned()) return t;
        return nullptr;
    }
    MatchReadyHandler* Clock() const { return Find<MatchReadyHandler>(); }
    OnLineGamePlayManager* Rules() const { return Find<OnLineGamePlayManager>(); }
    OnlineStatsManager* Stats() const { return Find<OnlineStatsManager>(); }
    // Once the runner is gone, the copy that Join() kept is returned, so a peer that left can
    // still be compared with the monster or the hiders.
    PlayerRef Me() const { return runner ? runner->LocalPlayer() : me; }
    PlayerRef me;  // kept for after it left
};

// False both for a runner that is gone and for one that has stopped, so the helpers can pass over
// peers that left.
bool Live(const MatchPeer& p) { return p.runner && p.runner->IsRunning(); }

class MatchFlow : public ::testing::Test {
public:
    // The order of these members matters: the network is built from the clock, and the relay from
    // both. Destruction runs in reverse, so the peers go before the relay and the network they
    // use.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InProcessNetwork> net = InProcessNetwork::Create(clock, 5);
    std::unique_ptr<Relay> relay = std::make_unique<Relay>(net->Listen(), clock);
    std::vector<std::unique_ptr<MatchPeer>> peers;
    LogCapture log;

    // Builds a peer with the same scenes and build list as the others, so that a scene index means
    // the same scene everywhere: 0 is Boot and 1 is Match. Peers are held by pointer, which keeps
    // the returned reference valid when the vector grows.
    MatchPeer& AddPeer() {
        auto peer = std::make_unique<MatchPeer>();
        peer->world = std::make_unique<World>(clock);
        World& w = *peer->world;
        w.RegisterScene("Boot", [](Scene&) {});
        w.RegisterScene("Match", [](Scene& s) {
            Entity* c = s.CreateEntity("MatchReadyHandler");
            c->AddComponent<NetworkObject>();
            auto* handler = c->AddComponent<MatchReadyHandler>();
            Entity* st = s.CreateEntity("OnlineStatsManager");
            st->AddComponent<NetworkObject>();
            auto* stats = st->AddComponent<OnlineStatsManager>();
            Entity* r = s.CreateEntity("OnLineGamePlayManager");
            r->AddComponent<NetworkObject>();
            auto* rules = r->AddComponent<OnLineGamePlayManager>();
            // The rules hold direct pointers to the other two objects, so these are created first.
            rules->matchReadyHandler = handler;
            rules->statsManager = stats;
        });
        w.SetBuildList({"Boot", "Match"});
        Entity* e = w.CreateEntity("Runner");
        // The runner has to outlive the change from the boot scene to the match scene.
        w.DontDestroyOnLoad(e);
        // The connect function gets its own shared pointer, so it keeps the network alive and does
        // not depend on the fixture.
        auto n = net;
        peer->runner = e->AddComponent<NetworkRunner>();
        peer->runner->Construct({[n] { return n->Connect(); }, std::make_shared<NetworkPrefabTable>()});
        e->AddComponent<NetworkEventsProvider>();
        peers.push_back(std::move(peer));
        return *peers.back();
    }

    // The relay runs before the peers, so what a peer sends in its frame is handled in a later
    // step at the earliest. Tests therefore run a few frames before they look at other peers.
    void Step() {
        clock->Advance(kTick);
        relay->Update();
        for (auto& p : peers)
            if (!p->paused) p->world->Frame();
    }
    // The small margin absorbs the rounding of repeated addition: 0.2 seconds should be ten steps
    // of 0.02, and a sum just below 0.2 would otherwise add an eleventh.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kTick) Step();
    }
    // Tests the condition before each step and once more after the last, so a condition already
    // true costs no frame and one met by the final step still counts.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += kTick) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // `count` peers in one session in the boot scene; then peer 0 (the master client) loads the
    // match scene for all, as the room does.
    void Join(int count, SessionProperties properties = {}) {
        // Each peer is fully in before the next one starts, which keeps peer 0 the first in the
        // session.
        for (int i = 0; i < count; ++i) {
            MatchPeer& p = AddPeer();
            StartGameArgs args;
            args.sessionName = "Match";
            args.sceneIndex = 0;
            args.playerCount = 5;
            args.properties = properties;
            p.start = p.runner->StartGame(std::move(args));
            ASSERT_TRUE(RunUntil([&] { return p.start.IsCompleted(); }, 5));
            ASSERT_TRUE(p.start.Result().ok);
            p.me = p.runner->LocalPlayer();
        }
        ASSERT_TRUE(RunUntil(
            [&] { return peers[0]->runner->ActivePlayers().size() == static_cast<std::size_t>(count); }, 5));
        Run(0.2);
    }
    void LoadMatch() {
        {
            ScopedCurrentWorld in(*peers[0]->world);
            ASSERT_TRUE(peers[0]->runner->LoadScene(kMatchScene));
        }
        ASSERT_TRUE(RunUntil(
            [&] {
                // A paused peer cannot load the scene, so waiting for it would only use up the
                // time limit.
                for (auto& p : peers)
                    if (!p->paused && !p->Rules()) return false;
                return true;
            },
            10));
    }
    // Into the round: every peer reported, the get-ready count ran.
    void Play(int count, SessionProperties properties = {}) {
        // A failed ASSERT in Join or LoadMatch returns from that helper alone and Play carries on,
        // so the first failure reported is the one to read.
        Join(count, std::move(properties));
        LoadMatch();
        ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::Round); }, 10));
        Run(0.2);
    }
    // Paused and departed peers are left out, but a running peer whose clock has not spawned
    // counts as not in the phase.
    bool AllIn(Phase phase) {
        for (auto& p : peers)
            if (!p->paused && Live(*p) && (!p->Clock() || p->Clock()->TimerPhase.Get() != phase))
                return false;
        return true;
    }
    // Falls back to peer 0 when no running peer is the master client, for example just after it
    // left. A test that needs the successor has to check which peer it got.
    MatchPeer& Master() {
        for (auto& p : peers)
            if (Live(*p) && p->runner->IsSharedModeMasterClient()) return *p;
        return *peers[0];
    }
    PlayerRef Monster() { return Master().Rules()->_monster.Get(); }
    // Compares through Me(), so it also finds a monster that has left. The result is -1 when no
    // peer matches, and callers use it as an index.
    int MonsterPeer() {
        for (std::size_t i = 0; i < peers.size(); ++i)
            if (peers[i]->Me() == Monster()) return static_cast<int>(i);
        return -1;
    }
    // Everyone but the monster in rising order, including peers that have left or have not
    // reported.
    std::vector<int> HiderPeers() {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(peers.size()); ++i)
            if (i != MonsterPeer()) out.push_back(i);
        return out;
    }
    // What the networked keys and avatars raise on every running peer.
    void TakeKey(PlayerRef taker) {
        for (auto& p : peers)
            if (!p->paused && Live(*p)) {
                // The bus is reached through a static name, so the current world decides which
                // peer's listeners hear the event.
                ScopedCurrentWorld in(*p->world);
                OnlineKey::onTakeKey->Raise(taker);
            }
    }
    void Catch(PlayerRef caught) {
        for (auto& p : peers)
            if (!p->paused && Live(*p)) {
                ScopedCurrentWorld in(*p->world);
                OnlinePlayerDie::onCatchPlayer->Raise(caught);
            }
    }
    // The shutdown is started but not awaited; frames have to run afterwards for the other peers
    // to notice.
    void Leave(int i) {
        ScopedCurrentWorld in(*peers[static_cast<std::size_t>(i)]->world);
        peers[static_cast<std::size_t>(i)]->runner->Shutdown().Forget();
    }
    // Does the spawner's part by telling the master client's rules how many keys finish the match.
    void SetKeyGoal(int goal) {
        ScopedCurrentWorld in(*Master().world);
        Master().Rules()->SpawnedKeys(goal);
    }
    // Counts running peers that show an end. Equal to Running() means that none of those still in
    // the match was left out.
    int Ends() {
        int n = 0;
        for (auto& p : peers)
            if (Live(*p) && p->Rules() && p->Rules()->EndShown()) ++n;
        return n;
    }
    int Running() {
        int n = 0;
        for (auto& p : peers) n += Live(*p) ? 1 : 0;
        return n;
    }
};

TEST_F(MatchFlow, WhenAllReportTheGetReadyCountStartsAtOnceWithOneMonsterDrawnForEveryPeer) {
    Join(3);
    LoadMatch();
    // Two seconds is far less than the waiting time of about a minute, so the count can start this
    // early only because all three reported.
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::GetReady); }, 2))
        << "the count waited for the waiting time";
    EXPECT_LT(Master().Clock()->CurrentTime.Get(), 3.01f);
    Run(0.2);
    const PlayerRef monster = Monster();
    ASSERT_TRUE(monster.IsRealPlayer());
    for (auto& p : peers) {
        EXPECT_EQ(p->Rules()->_monster.Get(), monster);
        EXPECT_EQ(p->Clock()->Reported().size(), 3u);
        // Three players less one monster leaves two hiders.
        EXPECT_EQ(p->Stats()->MaxCountPlayers.Get(), 2);
        EXPECT_EQ(p->Stats()->CountPlayers.Get(), 2);
    }
    EXPECT_EQ(Master().Clock()->ConnectedPlayersCount.Get(), 3);
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::Round); }, 4));
    Run(0.1);
    // A tenth of a second into a 90-second round, with as much again allowed for the value to
    // travel.
    EXPECT_NEAR(peers[1]->Clock()->CurrentTime.Get(), 90.0f - 0.1f, 0.1f);

    // A second report of the same player counts nothing.
    {
        ScopedCurrentWorld in(*peers[2]->world);
        peers[2]->Clock()->RPC_ConnectedPlayers();
    }
    Run(0.3);
    EXPECT_EQ(Master().Clock()->ConnectedPlayersCount.Get(), 3);
    EXPECT_TRUE(AllIn(Phase::Round)) << "a repeated report restarted the count";
}

TEST_F(MatchFlow, APlayerWhoNeverReportsIsNotDrawnNorCountedAndALateReportJoinsAsAHider) {
    Join(3);
    peers[2]->paused = true;  // it never loads the match scene in time
    LoadMatch();
    // The waiting time is about 60 seconds: after 59 the peers still wait, and within the next two
    // the count starts without the missing player.
    Run(59.0);
    EXPECT_TRUE(AllIn(Phase::Waiting));
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::GetReady); }, 2));
    Run(0.2);
    EXPECT_NE(Monster(), peers[2]->Me());
    // Two players reported and one of them is the monster, so one hider is counted.
    EXPECT_EQ(Master().Stats()->MaxCountPlayers.Get(), 1);
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::Round); }, 4));

    // It reports during the round: it plays as a hider, and the count restarts the round.
    peers[2]->paused = false;
    ASSERT_TRUE(RunUntil([&] { return peers[2]->Rules() != nullptr; }, 5));
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::GetReady); }, 2))
        << "the late report did not restart the count";
    Run(0.2);
    EXPECT_EQ(Master().Stats()->MaxCountPlayers.Get(), 2);
    EXPECT_EQ(Master().Stats()->CountPlayers.Get(), 2);
    EXPECT_EQ(peers[2]->Rules()->_monster.Get(), Monster()) << "the monster was drawn again";
    ASSERT_TRUE(RunUntil([&] { return AllIn(Phase::Round); }, 4));
    Run(0.1);
    // The restarted round has its full 90 seconds again, not what was left of the earlier one.
    EXPECT_NEAR(Master().Clock()->CurrentTime.Get(), 90.0f - 0.1f, 0.1f);
}

enum class End { AllKeys, TimeOut, AllCaught, KeyAndLastCatchInOneTick, LastHiderLeaves, CatchThenLeave };
// The name becomes the suffix of the generated test, so it has to be unique and made of characters
// allowed in a test name.
struct EndCase {
    const char* name;
    End end;
};

class MatchEnds : public MatchFlow, public ::testing::WithParamInterface<EndCase> {};

// Every way to the end: every peer shows exactly one end, the one of the first condition met.
TEST_P(MatchEnds, EveryPeerShowsOneEnd) {
    Play(3);
    SetKeyGoal(2);
    Run(0.2);
    const std::vector<int> hiders = HiderPeers();
    ASSERT_EQ(hiders.size(), 2u);
    // Taken now because some cases make a hider leave before the final checks.
    const PlayerRef h0 = peers[hiders[0]]->Me(), h1 = peers[hiders[1]]->Me();
    // Record which end is expected; with both false, it is the one for all hiders caught.
    bool keys = false, time = false;
    switch (GetParam().end) {
        case End::AllKeys:
            TakeKey(h0);
            Run(0.2);
            EXPECT_EQ(Ends(), 0) << "one key of two ended the match";
            TakeKey(h1);
            keys = true;
            break;
        case End::TimeOut:
            // Play() and the pause after the goal have used about 0.4 seconds, so this stops near
            // 85.4 of 90, and the next 6 seconds go past the end.
            Run(85.0);
            EXPECT_EQ(Ends(), 0);
            Run(6.0);
            time = true;
            break;
        case End::AllCaught:
            Catch(h0);
            Run(0.2);
            EXPECT_EQ(Ends(), 0);
            EXPECT_EQ(Master().Stats()->CountPlayers.Get(), 1);
            Catch(h1);
            break;
        case End::KeyAndLastCatchInOneTick:
            // A caught hider's key still counts towards the goal of two. The last key and the last
            // catch are then raised with no frame between them, so the order of these calls
            // decides the end.
            Catch(h0);
            TakeKey(h0);
            Run(0.2);
            TakeKey(h1);  // the keys' end comes first
            Catch(h1);
            keys = true;
            break;
        case End::LastHiderLeaves:
            // A hider who leaves uncaught lowers the count as a catch does: two, then one after
            // the catch, then none after the leave.
            Catch(h0);
            Run(0.2);
            Leave(hiders[1]);
            break;
        case End::CatchThenLeave:
            // A catch and a leave of the same hider count once: the other hider still plays.
            Catch(h0);
            Leave(hiders[0]);
            Run(1.0);
            EXPECT_EQ(Ends(), 0) << "a caught hider who left was counted twice";
            EXPECT_EQ(Master().Stats()->CountPlayers.Get(), 1);
            Catch(h1);
            break;
    }
    Run(1.0);
    EXPECT_EQ(Ends(), Running()) << "a peer without the end";
    const int monster = MonsterPeer();
    for (auto& p : peers) {
        if (!Live(*p)) continue;
        const auto& end = p->Rules()->LastEnd();
        const bool isMonster = p.get() == peers[static_cast<std::size_t>(monster)].get();
        // In a keys or time end, isMonster is true for the monster alone; when all are caught, it
        // is true on every peer.
        EXPECT_EQ(end.isMonster, isMonster || (!keys && !time));
        // All caught: the monster's victory, shown on the monster's screen alone.
        EXPECT_EQ(end.isVictory, keys ? !isMonster : (time ? isMonster : true));
        EXPECT_EQ(end.isTimeIsOut, time);
        EXPECT_EQ(end.screen, keys || time || isMonster);
    }
    // Later conditions end nothing more, and a late catch is not counted.
    const int caughtBefore = peers[static_cast<std::size_t>(monster)]->Stats()->CatchedPlayerCount();
    // In the case where the last hider leaves, h1 is already gone and cannot be caught.
    if (Live(*peers[hiders[1]])) Catch(h1);
    TakeKey(h0);
    Run(5.0);
    EXPECT_EQ(peers[static_cast<std::size_t>(monster)]->Stats()->CatchedPlayerCount(), caughtBefore);
    EXPECT_TRUE(Master().Rules()->isGameFinished.Get());
}

INSTANTIATE_TEST_SUITE_P(Ways, MatchEnds,
                         ::testing::Values(EndCase{"AllKeys", End::AllKeys}, EndCase{"TimeOut", End::TimeOut},
                                           EndCase{"AllCaught", End::AllCaught},
                                           EndCase{"KeyAndLastCatchInOneTick", End::KeyAndLastCatchInOneTick},
                                           EndCase{"LastHiderLeaves", End::LastHiderLeaves},
                                           EndCase{"CatchThenLeave", End::CatchThenLeave}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlow, AMonsterWhoLeavesEndsNothingUntilTheTimeRunsOut) {
    Play(3);
    // The monster may be peer 0, the master client; the time must then still run out under its
    // successor.
    const int monster = MonsterPeer();
    Leave(monster);
    Run(60.0);
    EXPECT_EQ(Ends(), 0);
    // With the 60 seconds before, this passes the 90 of the round, and the two peers that stayed
    // both show the end.
    Run(32.0);
    EXPECT_EQ(Ends(), 2);
    for (auto& p : peers)
        if (Live(*p)) {
            EXPECT_FALSE(p->Rules()->LastEnd().isVictory);
            EXPECT_TRUE(p->Rules()->LastEnd().isTimeIsOut);
        }
}

TEST_F(MatchFlow, TheMasterClientLeavingMidRoundLeavesTheCountsAndTheMonsterToTheNextOne) {
    Play(3);
    SetKeyGoal(2);
    Run(0.2);
    // The old master client first sees a catch, so the new one must have the caught list too.
    const std::vector<int> hiders = HiderPeers();
    const int leaver = 0;
    const PlayerRef monster = Monster();
    // The caught hider must be one who stays. If peer 0 is the monster, one of the two other
    // hiders is caught and one still plays; if peer 0 is a hider, it is the last one uncaught, and
    // its leaving brings the count to zero.
    int caught = -1;
    for (int h : hiders)
        if (h != leaver) caught = h;
    Catch(peers[static_cast<std::size_t>(caught)]->Me());
    Run(0.5);
    const float before = peers[1]->Clock()->CurrentTime.Get();
    Leave(leaver);
    Run(2.0);
    MatchPeer& next = Master();
    // Guards against Master() falling back to the peer that left.
    ASSERT_NE(&next, peers[0].get());
    EXPECT_EQ(next.Rules()->_monster.Get(), monster);
    // Two seconds have passed, and up to half a second of that is allowed for the handover.
    EXPECT_LT(next.Clock()->CurrentTime.Get(), before - 1.5f) << "the round clock stopped";
    EXPECT_TRUE(AllIn(Phase::Round));
    if (monster == peers[0]->Me()) {
        // The monster left: the rest runs out the time.
        EXPECT_EQ(Ends(), 0);
    } else {
        // The master client was the last uncaught hider: the monster wins at once.
        EXPECT_EQ(Ends(), Running());
        EXPECT_TRUE(next.Rules()->isGameFinished.Get());
    }
}

TEST_F(MatchFlow, EndCallsFromAPeerWithoutAuthorityAreRefused) {
    Play(3);
    // Peer 0 is the master client, so peer 1 has no authority over the rules or the clock.
    MatchPeer& guest = *peers[1];
    {
        ScopedCurrentWorld in(*guest.world);
        EXPECT_FALSE(guest.Rules()->RPC_PeopleWin());
        EXPECT_FALSE(guest.Rules()->RPC_MonsterWin());
        EXPECT_FALSE(guest.Rules()->RPC_MonsterWinByTime());
        EXPECT_FALSE(guest.Clock()->RPC_ShowPrepareView());
    }
    // Gives a call that was sent anyway the time to reach the others before the checks.
    Run(1.0);
    EXPECT_EQ(Ends(), 0);
    EXPECT_FALSE(Master().Rules()->isGameFinished.Get());
}

TEST(MatchRoundTime, AWholeNumberFromOneTo3600IsTakenElseTheDefault) {
    // Both limits are tested with their neighbours: 1 and 3600 are taken, 0 and 3601 are not. The
    // type counts too, so the text "60" and the value true fall back to the default instead of
    // being converted.
    const struct {
        SessionProperty value;
        float seconds;
    } cases[] = {{SessionProperty(120), 120.0f},   {SessionProperty(1), 1.0f},
                 {SessionProperty(3600), 3600.0f}, {SessionProperty(0), 90.0f},
                 {SessionProperty(-5), 90.0f},     {SessionProperty(3601), 90.0f},
                 {SessionProperty("60"), 90.0f},   {SessionProperty(true), 90.0f}};
    for (const auto& c : cases) {
        SessionProperties properties{{"roundTime", c.value}};
        EXPECT_EQ(MatchReadyHandler::RoundTimeOf(properties, 90.0f), c.seconds) << c.value.ToString();
    }
    EXPECT_EQ(MatchReadyHandler::RoundTimeOf({}, 90.0f), 90.0f);
}

TEST_F(MatchFlow, TheSessionsRoundTimeSetsTheRound) {
    Play(2, {{"roundTime", SessionProperty(30)}});
    // Play() runs 0.2 seconds after the round begins, so about 29.8 of the 30 are left, and the 31
    // seconds that follow pass the end.
    EXPECT_NEAR(Master().Clock()->CurrentTime.Get(), 30.0f - 0.2f, 0.1f);
    Run(31.0);
    EXPECT_EQ(Ends(), 2);
}

}  // namespace
