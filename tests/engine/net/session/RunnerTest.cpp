/*
 * Checks how a runner turns frames of real time into ticks, and how timers, asynchronous spawns,
 * callbacks and despawning behave on top of them. The tests put peers from the shared fixture into
 * one room and step time by hand, then compare what probes, recorded strings and object look-ups
 * show. Waiting matters: a remote spawn, a leave or a despawn reaches the other peer during the
 * steps that follow the call, so such results are read after StepFor.
 */
#include "engine/net/session/TickTimer.h"
#include "support/NetFixture.h"

namespace nettest {
namespace {

using RunnerTest = NetFixture;

TEST_F(RunnerTest, TicksComeFiftyTimesASecondOfRealTimeEvenWhileTimeIsPaused) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    Probe* slot = a.SceneProbe(0);
    EXPECT_FLOAT_EQ(a.R().DeltaTime(), 0.02f);
    const int before = slot->ticks;
    const std::uint32_t tick = a.R().Tick();
    // At 0.02 s a tick one second holds 50 ticks; one more or less is allowed because the start
    // may fall between two ticks.
    StepFor(1.0);
    EXPECT_NEAR(slot->ticks - before, 50, 1);
    EXPECT_EQ(a.R().Tick() - tick, static_cast<std::uint32_t>(slot->ticks - before));
    // Scale 0 stops the world's own time, yet the next second must add another 50 ticks, so the
    // count since `before` comes to about 100.
    a.world->SetTimeScale(0);
    StepFor(1.0);
    EXPECT_NEAR(slot->ticks - before, 100, 2);
    const int stalled = slot->ticks;
    // StepFor(1.0) above gave about 50 ticks, but this is one single frame, where the cap cuts the
    // 50 that are due.
    Step(1.0);  // a long stall runs at most five ticks
    EXPECT_EQ(slot->ticks - stalled, NetworkRunner::kMaxTicksPerFrame);
}

TEST_F(RunnerTest, TickTimersExpireOnTheTickTheyName) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    NetworkRunner& r = a.R();
    // A timer that was never set is neither expired nor running, so "not running" alone does not
    // mean that a time has passed.
    const TickTimer none = TickTimer::None();
    EXPECT_FALSE(none.Expired(r));
    EXPECT_FALSE(none.IsRunning(r));
    EXPECT_FALSE(none.RemainingTime(r).has_value());
    const TickTimer timer = TickTimer::CreateFromSeconds(r, 0.1f);
    // 0.1 s at 0.02 s a tick is 5 ticks from now.
    EXPECT_EQ(timer.TargetTick(), r.Tick() + 5);
    EXPECT_TRUE(timer.IsRunning(r));
    EXPECT_NEAR(*timer.RemainingTime(r), 0.1f, 1e-6);
    // One tick short of the target the timer must still hold; the next wait moves exactly onto the
    // target, where it counts as expired.
    StepUntil([&] { return r.Tick() == timer.TargetTick() - 1; });
    EXPECT_FALSE(timer.Expired(r));
    StepUntil([&] { return r.Tick() == timer.TargetTick(); });
    EXPECT_TRUE(timer.Expired(r));
    // An expired timer reports zero, whereas None() reports no value at all.
    EXPECT_EQ(*timer.RemainingTime(r), 0.0f);
    EXPECT_FALSE(timer.IsRunning(r));
}

TEST_F(RunnerTest, AnAsynchronousSpawnRunsItsHooksInOrderAndGivesInputAuthority) {
    auto [a, b] = TwoInRoom();
    std::vector<std::string> order;
    NetworkSpawnOp done;
    NetworkSpawnOp op = b->R().SpawnAsync(
        avatar, {1, 0, 0}, glm::quat(1, 0, 0, 0), b->R().LocalPlayer(),
        [&](NetworkRunner&, NetworkObject& o) {
            order.push_back("before");
            // Set here because this hook runs before the spawn callback; attached after
            // completion, it would miss the call.
            o.GetBehaviour<Probe>()->onSpawned = [&](Probe&) { order.push_back("spawned"); };
        },
        [&](NetworkSpawnOp result) {
            order.push_back("completed");
            done = result;
        });
    // Nothing has run inside SpawnAsync itself: the hooks wait for the steps below.
    EXPECT_EQ(op.GetStatus(), NetworkSpawnOp::Status::Pending);
    EXPECT_TRUE(order.empty());
    StepFor(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "spawned", "completed"}));
    ASSERT_TRUE(done.IsSpawned());
    // The handle returned by the call and the one given to the completion hook lead to the same
    // object.
    EXPECT_EQ(op.Object(), done.Object());
    NetworkObject* mine = done.Object();
    EXPECT_TRUE(mine->HasStateAuthority());
    EXPECT_TRUE(mine->HasInputAuthority());
    NetworkObject* theirs = a->R().FindObject(mine->Id());
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->InputAuthority(), b->R().LocalPlayer());
    EXPECT_FALSE(theirs->HasInputAuthority());

    b->R().Shutdown(false).Forget();
    // Shutdown(false) keeps the runner's entity, so the runner can still be called; a spawn on it
    // must end as Failed, not stay Pending.
    NetworkSpawnOp late = b->R().SpawnAsync(avatar, {}, glm::quat(1, 0, 0, 0));
    StepFor(0.1);
    EXPECT_EQ(late.GetStatus(), NetworkSpawnOp::Status::Failed);
}

// A simulation behaviour on the runner's entity, as an events relay would be.
class Relayer : public SimulationBehaviour {
public:
    std::vector<std::string> heard;
    void PlayerJoined(PlayerRef p) override { heard.push_back("joined " + p.ToString()); }
    void PlayerLeft(PlayerRef p) override { heard.push_back("left " + p.ToString()); }
    void SceneLoadStart(const NetworkSceneInfo& s) override { heard.push_back("start " + s.name); }
    void SceneLoadDone(const NetworkSceneInfo& s) override { heard.push_back("done " + s.name); }
};

class Greeter : public NetworkBehaviour {
public:
    std::vector<std::string> heard;
    void PlayerJoined(PlayerRef p) override { heard.push_back("joined " + p.ToString()); }
    void PlayerLeft(PlayerRef p) override { heard.push_back("left " + p.ToString()); }
};

TEST_F(RunnerTest, SimulationCallbacksReachTheRunnersBehavioursAndSpawnedOnes) {
    const NetworkPrefabId greeted =
        prefabs->Register("Greeted", [](World& w, const glm::vec3&, const glm::quat&) {
            Entity* root = w.CreateEntity("Greeted");
            root->AddComponent<NetworkObject>();
            // The listener sits on a child, away from the NetworkObject, so callbacks and look-ups
            // have to reach below the root.
            Entity* child = w.CreateEntity("Ear", root);
            child->AddComponent<Greeter>();
            return root;
        });
    Peer& a = AddPeer();
    // Added before the join, so it hears the scene load and A's own arrival.
    auto* relayer = a.runner->GetEntity().AddComponent<Relayer>();
    Join(a, Named("Room"));
    NetworkObject* object = a.R().Spawn(greeted, {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(object);
    auto* greeter = object->GetBehaviour<Greeter>();
    ASSERT_TRUE(greeter);
    EXPECT_EQ(NetworkObject::Of(*greeter), object);  // found from a component below the root
    Peer& b = AddPeer();
    Join(b, Named("Room"));
    b.R().Shutdown().Forget();
    StepFor(0.2);
    EXPECT_EQ(relayer->heard,
              (std::vector<std::string>{"start Room", "done Room", "joined #1", "joined #2", "left #2"}));
    // The greeter was spawned after A had joined, hence no "joined #1" and no scene lines.
    EXPECT_EQ(greeter->heard, (std::vector<std::string>{"joined #2", "left #2"}));
}

TEST_F(RunnerTest, OnlyTheStateAuthorityDespawnsAndDestroyingAnObjectDespawnsItEverywhere) {
    auto [a, b] = TwoInRoom();
    NetworkObject* mine = a->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    // Copied now, because `mine` must not be used once its entity is destroyed.
    const NetworkId id = mine->Id();
    StepFor(0.1);
    NetworkObject* theirs = b->R().FindObject(id);
    ASSERT_TRUE(theirs);
    // Emptied so that the warning found below can only come from the refused Despawn.
    log.Clear();
    b->R().Despawn(theirs);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state authority"));
    EXPECT_TRUE(theirs->IsValid());
    // Destroys the entity directly, without calling Despawn; the runner must still drop the id
    // here and on B.
    engine::Destroy(&mine->GetEntity());
    StepFor(0.2);
    EXPECT_EQ(a->R().FindObject(id), nullptr);
    EXPECT_EQ(b->R().FindObject(id), nullptr);
    EXPECT_EQ(b->world->FindEntity("Avatar"), nullptr);
}

}  // namespace
}  // namespace nettest
