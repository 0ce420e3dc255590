#include "support/NetFixture.h"

namespace nettest {
namespace {

using PropertyTest = NetFixture;

TEST_F(PropertyTest, TheAuthoritysWritesReplicateAndOtherPeersLocalWritesAreWipedAtTheNextTick) {
    auto [a, b] = TwoInRoom();
    Probe* slotA = a->SceneProbe(0);
    Probe* slotB = b->SceneProbe(0);
    ASSERT_TRUE(slotA && slotB);
    EXPECT_TRUE(slotA->HasStateAuthority());
    EXPECT_EQ(slotB->value.Get(), 7);  // the scene's value

    slotA->value = 5;
    StepFor(0.1);
    EXPECT_EQ(slotB->value.Get(), 5);

    slotB->value = 99;  // no authority: lasts until the next tick
    EXPECT_EQ(slotB->value.Get(), 99);
    StepFor(0.05);
    EXPECT_EQ(slotB->value.Get(), 5);
    EXPECT_EQ(slotA->value.Get(), 5);
    // Only authoritative changes raise callbacks: 7 -> 5, on both peers, once.
    ASSERT_EQ(slotB->changes.size(), 1u);
    EXPECT_EQ(std::get<1>(slotB->changes[0]), 5);
    ASSERT_EQ(slotA->changes.size(), 1u);
}

TEST_F(PropertyTest, ChangeCallbacksRunInTheRenderStepOncePerFrameAndSeeTheWholeUpdate) {
    auto [a, b] = TwoInRoom();
    Probe* slotA = a->SceneProbe(0);
    Probe* slotB = b->SceneProbe(0);
    std::vector<std::string> trace;
    b->world->AddSystem(Phase::Animation, [&] { trace.push_back("animation"); });
    b->world->AddSystem(Phase::EndFrame, [&] { trace.push_back("end"); });
    slotB->onChanged = [&](Probe&) { trace.push_back("changed"); };

    slotA->value = 1;
    slotA->value = 2;  // two writes in one frame: one change
    slotA->second = 3;
    StepFor(0.1);
    ASSERT_EQ(slotB->changes.size(), 1u);
    EXPECT_EQ(std::get<1>(slotB->changes[0]), 2);
    EXPECT_EQ(std::get<2>(slotB->changes[0]), 3);  // the other word of the same update
    auto it = std::find(trace.begin(), trace.end(), "changed");
    ASSERT_NE(it, trace.end());
    EXPECT_EQ(*(it - 1), "animation");
    EXPECT_EQ(*(it + 1), "end");

    slotA->second = 4;  // a property without a callback
    StepFor(0.1);
    EXPECT_EQ(slotB->changes.size(), 1u);
    EXPECT_EQ(slotB->second.Get(), 4);
}

TEST_F(PropertyTest, WritesOfTheSpawnCallbackArePartOfTheInitialStateEveryPeerSees) {
    auto [a, b] = TwoInRoom();
    NetworkObject* mine =
        a->R().Spawn(avatar, {1, 2, 3}, glm::quat(1, 0, 0, 0), PlayerRef::None(),
                     [](NetworkRunner&, NetworkObject& o) { o.GetBehaviour<Probe>()->writeOnSpawn = 42; });
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->GetBehaviour<Probe>()->value.Get(), 42);
    StepFor(0.1);
    Probe* theirs = b->ProbeOf(mine->Id());
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->value.Get(), 42);
    EXPECT_EQ(theirs->spawned, 1);
    EXPECT_EQ(theirs->Object()->Transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(theirs->changes.empty());  // never for the initial value
    EXPECT_TRUE(mine->GetBehaviour<Probe>()->changes.empty());
    EXPECT_FALSE(theirs->HasStateAuthority());
}

TEST_F(PropertyTest, ReadingOrWritingBeforeSpawnIsAnError) {
    Peer& a = AddPeer();
    Entity* e = a.world->CreateEntity("Loose");
    e->AddComponent<NetworkObject>();
    Probe* p = e->AddComponent<Probe>();
    p->value.SetInitial(3);
    log.Clear();
    EXPECT_EQ(p->value.Get(), 3);
    p->value = 4;
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not spawned"));
}

TEST_F(PropertyTest, StringsKeepTheirCapacityInCharacters) {
    auto [a, b] = TwoInRoom();
    a->SceneProbe(1)->text = std::string("Грузовик-42");  // 11 characters, capacity 8
    StepFor(0.1);
    EXPECT_EQ(b->SceneProbe(1)->text.Get().Value(), "Грузовик");
}

}  // namespace
}  // namespace nettest
