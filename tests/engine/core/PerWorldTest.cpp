// One value per world: which world is current, what a new world starts with, where a scoped
// installation puts its value back, and how long a world's values live.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

PerWorld<int> counter;
PerWorld<std::string> installed{InheritFromCreator{}};

class CountsInFrame : public Component {
public:
    void OnFrame() override { ++*counter; }
};

class ReadsAtDestroy : public Component {
public:
    std::string* seen = nullptr;
    void OnDestroyed() override { *seen = *installed; }
};

TEST(PerWorld, TheCurrentWorldIsTheOneInItsFrameElseTheNamedOneElseTheNewest) {
    auto clock = std::make_shared<FakeClock>();
    World a(clock), b(clock);
    a.CreateEntity("A")->AddComponent<CountsInFrame>();
    a.Frame();  // counts into a, though b is the newest
    a.Frame();
    b.Frame();  // no hook in b
    EXPECT_EQ(counter.Of(a), 2);
    EXPECT_EQ(counter.Of(b), 0);
    EXPECT_EQ(&*counter, &counter.Of(b));  // outside a frame: the newest
    {
        ScopedCurrentWorld in(a);
        EXPECT_EQ(*counter, 2);
        { World gone(clock); }  // a world made and ended meanwhile leaves the named one current
        EXPECT_EQ(*counter, 2);
    }
    EXPECT_EQ(&*counter, &counter.Of(b));
}

TEST(PerWorld, ANewWorldStartsWithItsCreatorsInstallationAndAScopedOneGoesBackToItsOwnWorld) {
    auto clock = std::make_shared<FakeClock>();
    installed.Detached() = "before any world";
    auto a = std::make_unique<World>(clock);
    EXPECT_EQ(*installed, "before any world");
    *installed = "a's";
    auto b = std::make_unique<World>(clock);  // made while a is current
    a.reset();                                // its creator going changes nothing of b's
    EXPECT_EQ(*installed, "a's");
    {
        ScopedWorldValue<std::string> scoped(installed, "b's own");
        auto c = std::make_unique<World>(clock);
        *installed = "c's";
        EXPECT_EQ(installed.Of(*b), "b's own");
    }  // c has gone; the scoped value is put back in b, where it was installed
    EXPECT_EQ(*installed, "a's");

    std::string seen;
    {
        ScopedWorldValue<std::string> scoped(installed, "while b lives");
        b->CreateEntity("Reader")->AddComponent<ReadsAtDestroy>()->seen = &seen;
        b->Frame();
        b.reset();  // the values outlive the entities: the destroy callback reads b's
    }               // b is gone: nothing to put back, and the detached value is untouched
    EXPECT_EQ(seen, "while b lives");
    EXPECT_EQ(*installed, "before any world");
}

TEST(PerWorld, EachWorldDrawsFromItsOwnGeneratorSeededBeforeOrInIt) {
    auto clock = std::make_shared<FakeClock>();
    Random::Seed(5);  // before the worlds: each starts from this state
    World a(clock), b(clock);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 4; ++i) {
        {
            ScopedCurrentWorld in(a);
            fromA.push_back(Random::Range(0, 1 << 30));
        }
        ScopedCurrentWorld in(b);
        fromB.push_back(Random::Range(0, 1 << 30));
        Random::Range(0, 10);  // an extra draw in b leaves a's sequence alone
        Random::Seed(5);
    }
    EXPECT_EQ(fromB, std::vector<int>(4, fromA[0]));
    EXPECT_NE(fromA[1], fromA[0]);
}

}  // namespace
