// The match counter's events and ends, the trigger volume's reports, and a hider caught once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/Counter.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"
#include "game/rules/RulesFixture.h"
#include "game/rules/Trigger.h"

namespace {

using Record = std::vector<std::string>;

// Subscribes recorders to the counter's three events, so the record keeps the order in which they
// are raised. The handlers hold out by reference, so the record must stay alive for as long as the
// counter can still raise events.
void Follow(Counter& counter, Record& out) {
    counter.OnChange.Add([&out](int count, int max) {
        out.push_back("change " + std::to_string(count) + "/" + std::to_string(max));
    });
    counter.OnMax.Add([&out] { out.push_back("max"); });
    counter.OnMin.Add([&out] { out.push_back("min"); });
}

// Plays a string of calls on a fresh counter for each case and compares the whole record, so an
// extra, missing or reordered event fails as surely as a wrong count.
TEST(Counter, RaisesEveryChangeAndEveryEndReached) {
    struct Case {
        const char* name;
        int current, max;
        std::string calls;  // a = add, A = add of mine, r = remove, R = remove of mine
        Record expected;
        // myCount grows with own adds and own removals alike: "RR" from 2 leaves count 0 but
        // myCount 2.
        int count, myCount;
    };
    // An end is raised whenever a change leaves the count at or past it, not just on the first
    // arrival. With a maximum of 3, the third add gives 3 and raises max, and the fourth gives 4
    // and raises it again. With a maximum of 0, a single add already passes it.
    const Case cases[] = {
        {"fills up, then passes the maximum",
         0,
         3,
         "aaaa",
         {"change 1/3", "change 2/3", "change 3/3", "max", "change 4/3", "max"},
         4,
         0},
        {"own share of the adds", 0, 3, "AAa", {"change 1/3", "change 2/3", "change 3/3", "max"}, 3, 2},
        {"own removals count as own too", 2, 2, "RR", {"change 1/2", "change 0/2", "min"}, 0, 2},
        {"maximum of zero", 0, 0, "a", {"change 1/0", "max"}, 1, 0},
        {"below zero raises min again", 1, 5, "rr", {"change 0/5", "min", "change -1/5", "min"}, -1, 0},
        {"constructed at an end raises nothing", 3, 3, "", {}, 3, 0},
    };
    for (const Case& c : cases) {
        Counter counter(c.current, c.max);
        Record out;
        Follow(counter, out);
        for (char call : c.calls) {
            if (call == 'a' || call == 'A') counter.AddCounter(call == 'A');
            if (call == 'r' || call == 'R') counter.RemoveCounter(call == 'R');
        }
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(counter.Count(), c.count) << c.name;
        EXPECT_EQ(counter.MyCount(), c.myCount) << c.name;
        EXPECT_EQ(counter.MaxCount(), c.max) << c.name;
    }
}

// The second add raises change with 2, and the handler's removal raises a nested change with 1
// before the recorder has heard the outer one. The recorder therefore writes 1/2 from the removal
// first, then 2/2 from the add.
TEST(Counter, EndIsTestedOnTheCountAfterTheChangeHandlers) {
    Counter counter(0, 2);
    Record out;
    // A handler that takes one back: the add that reached 2 leaves it at 1, so no max.
    counter.OnChange.Add([&counter](int count, int) {
        if (count == 2) counter.RemoveCounter(false);
    });
    // Follow comes after the removing handler on purpose: handlers run in the order they were
    // added, and the expected record depends on that.
    Follow(counter, out);
    counter.AddCounter(false);
    counter.AddCounter(false);
    EXPECT_EQ(out, (Record{"change 1/2", "change 1/2", "change 2/2"}));
    EXPECT_EQ(counter.Count(), 1);
}

class TriggerTest : public rules_test::RulesFixture {};

// Checks that entering raises OnEnter before OnEnterAction, and that the flag passed to the action
// follows the collider that entered.
TEST_F(TriggerTest, ReportsEveryColliderWithWhetherItIsThePlayers) {
    auto* trigger = Box("Key", {0, 0, 0}, true)->GetEntity().AddComponent<Trigger>();
    Record out;
    trigger->OnEnter.AddListener([&] { out.push_back("enter"); });
    trigger->OnExit.AddListener([&] { out.push_back("exit"); });
    trigger->OnEnterAction.Add([&](bool isPlayer) { out.push_back(isPlayer ? "player" : "other"); });
    engine::Entity* player = Body("Nibbet", {10, 0, 0}, true);
    engine::Entity* people = Body("People", {-10, 0, 0}, false);
    Step();
    engine::LogCapture log;
    MoveTo(people, {0, 0, 0});
    Step();
    EXPECT_EQ(out, (Record{"enter", "other"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayerEnter"));
    out.clear();
    MoveTo(player, {0, 0, 0});
    // Both moves fall before one step, so a single trigger pass sees an exit and an entry; the
    // exit is reported first.
    MoveTo(people, {-10, 0, 0});
    Step();
    EXPECT_EQ(out, (Record{"exit", "enter", "player"}));
    out.clear();
    // No step follows: the exit is raised during the deactivation itself.
    trigger->DeactivateTrigger();
    EXPECT_FALSE(trigger->GetEntity().ActiveSelf());
    EXPECT_EQ(out, (Record{"exit"}));  // the player's pair ends with the volume
}

class CatchTest : public rules_test::RulesFixture {};

// Runs both kinds of hider with both values of the flag, four rounds in all, each on a new entity
// and counter.
TEST_F(CatchTest, ACaughtHiderLeavesTheCounterOnceThenSoundsThenDies) {
    for (bool player : {true, false}) {
        for (bool mine : {true, false}) {
            record.clear();
            engine::Entity* e = world->CreateEntity("Hider");
            BaseDie* die = player ? static_cast<BaseDie*>(e->AddComponent<PlayerDie>())
                                  : static_cast<BaseDie*>(e->AddComponent<PeopleDie>());
            // Starting at 2 leaves room for a second removal to show: if a later Die counted too,
            // the count would be 0 and not 1.
            auto counter = std::make_shared<Counter>(2, 2);
            counter->OnChange.Add(
                [&](int count, int) { record.push_back("change " + std::to_string(count)); });
            die->OnDie.AddListener([&] { record.push_back("die"); });
            die->Construct(counter);
            EXPECT_FALSE(die->IsDie());
            die->Die(mine);
            die->Die(mine);
            // The opposite flag shows that the first call settles whose catch it was; MyCount must
            // not move afterwards.
            die->Die(!mine);
            EXPECT_TRUE(die->IsDie());
            EXPECT_EQ(counter->Count(), 1);
            EXPECT_EQ(counter->MyCount(), mine ? 1 : 0);
            EXPECT_EQ(record, (Record{"change 1", "sound Monster", "die"})) << player << mine;
        }
    }
}

// Construct is never called here, so there is no counter to lower. The death still goes through
// once, and the warning is the trace of the skipped count.
TEST_F(CatchTest, AHiderCaughtBeforeItHasACounterStillDiesOnce) {
    auto* die = world->CreateEntity("Hider")->AddComponent<PeopleDie>();
    int deaths = 0;
    die->OnDie.AddListener([&] { ++deaths; });
    engine::LogCapture log;
    die->Die(false);
    die->Die(false);
    EXPECT_TRUE(die->IsDie());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hider counter"));
}

}  // namespace
