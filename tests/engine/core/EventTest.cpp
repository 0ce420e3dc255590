// Code events and scene-bound events: order, removal during a raise, owners that die first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;

TEST(Event, RaisesInSubscriptionOrderOverASnapshot) {
    Event<int> e;
    std::vector<int> seen;
    // Captured by reference, because the first handler is added before the id it has to remove
    // exists.
    SubscriptionId second = 0;
    e.Add([&](int v) {
        seen.push_back(v * 10 + 1);
        e.Remove(second);                                   // removed during the raise: skipped
        e.Add([&](int w) { seen.push_back(w * 10 + 9); });  // added during the raise: next time
    });
    second = e.Add([&](int v) { seen.push_back(v * 10 + 2); });
    e.Add([&](int v) { seen.push_back(v * 10 + 3); });
    // The first handler logs 11, drops the second before its turn and appends a new one; the third
    // then logs 13.
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{11, 13}));
    seen.clear();
    // The first handler now removes an id that is already gone, which has to be harmless. The
    // handler it added in raise 1 runs last and gives 29.
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{21, 23, 29}));  // the 29 added by this raise waits
}

TEST(Event, ScopedSubscriptionAndSharedOwners) {
    Event<> e;
    int calls = 0;
    {
        // The handler lives as long as this object, so the raise after the block leaves calls at
        // 1.
        Subscription s = e.Subscribe([&] { ++calls; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);

    auto owner = std::make_shared<int>(0);
    e.Add(owner, [&] { ++calls; });
    e.Raise();
    // The event must not keep the owner alive: once this last reference goes, the handler is
    // skipped and Count drops to 0.
    owner.reset();
    e.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 0);

    // A subscription that outlives its event is harmless.
    Subscription late;
    {
        Event<> shortLived;
        late = shortLived.Subscribe([] {});
    }
    late.Reset();
}

namespace {
struct Listener : Component {
    int* calls = nullptr;
};
}  // namespace

class EventWithWorld : public testing_support::WorldFixture {};

TEST_F(EventWithWorld, ComponentDestroyedBeforeTheRaiseIsNeverCalled) {
    Event<> bus;
    int calls = 0;
    auto* l = world->CreateEntity("l")->AddComponent<Listener>();
    bus.Add(*l, [&calls] { ++calls; });
    Destroy(&l->GetEntity());
    // Destroy only marks the entity; the step carries it out, so the raise meets a component that
    // no longer exists.
    Step();
    bus.Raise();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventWithWorld, BoundEventRemoveAllKeepsContentListeners) {
    BoundEvent<int> onTake;
    std::vector<int> seen;
    auto* target = world->CreateEntity("fx")->AddComponent<Listener>();
    onTake.AddContentListener([&](int v) { seen.push_back(v); });
    onTake.AddContentListener(*target, [&](int v) { seen.push_back(v + 100); });
    onTake.AddListener([&](int v) { seen.push_back(v + 1000); });
    onTake.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 1001}));
    // Drops the +1000 handler only. The +100 one goes with its destroyed target, so Invoke(2) logs
    // just 2.
    onTake.RemoveAllListeners();
    Destroy(&target->GetEntity());
    Step();
    seen.clear();
    onTake.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}
