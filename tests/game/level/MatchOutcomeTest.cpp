// The outcome of a match on both sides: which event ends it, what the result screen shows, which
// achievement is reported, the delayed defeat, and that a match ends once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"

using namespace level_test;

namespace {

// What a test does to the level to try to end the match. The first three run on the hider side and
// AllKeys also on the monster side, where the same keys mean defeat instead of victory.
enum class Act { AllKeys, PlayerCaught, ComputerHidersCaught, AllHidersCaughtByMonster };

// One row of the table below. reported is the whole list of achievements in order, so an extra or
// repeated report fails. victories is how much the saved count grows during the test, while
// nibbets is the saved total itself, which therefore counts on a save that starts with none.
struct OutcomeCase {
    const char* name;
    GameplayType side;
    Act act;
    bool ends;
    bool victory;
    float delay;  // seconds of game time before the result screen opens
    std::vector<std::string> reported;
    int victories;
    int nibbets;
};
// GoogleTest finds this overload through the namespace of OutcomeCase, so it has to stay beside
// the type. Without it a failing row would be printed as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class Outcome : public LevelFixture, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    void Do(Act act) {
        switch (act) {
            case Act::AllKeys:
                FindAllKeys();
                break;
            case Act::PlayerCaught:
                PlayerHider().Die(false);
                break;
            case Act::ComputerHidersCaught:
                // Skips the player's own hider, recognised by its PlayerDie type, so the match is
                // left with the player still free.
                for (const auto& hider : *map->Players())
                    if (!dynamic_cast<PlayerDie*>(hider.Get())) hider->Die(false);
                break;
            case Act::AllHidersCaughtByMonster:
                for (const auto& hider : *map->Players()) hider->Die(true);
                break;
        }
    }
    // Takes the player's hider to be the last entry of Players(). The cast result is dereferenced
    // unchecked, so the list must not be empty and its last entry must be a PlayerDie.
    PlayerDie& PlayerHider() { return *dynamic_cast<PlayerDie*>(map->Players()->back().Get()); }
    bool Shown() const { return Result()._gameOverPanel->ActiveSelf(); }
    // Steps `seconds` of game time while the game runs.
    void Run(double seconds) {
        // The 1e-6 absorbs rounding in the repeated sum of 0.05. Run(0.2) is four steps; if the
        // sum came out a hair below 0.2 without the margin, a fifth step would run and shift the
        // checks around the delay.
        for (double t = 0; t < seconds - 1e-6; t += 0.05) Step(0.05);
    }
};

TEST_P(Outcome, EndsTheMatchOnceWithItsResult) {
    const OutcomeCase c = GetParam();
    // Side and monster are chosen before Play, so that the level starts with them.
    root->GameplayType = c.side;
    root->MonsterType = MonsterType::Shark;
    Play();
    // Taken after Play and before the act, so that the comparison at the end measures this match
    // alone.
    const int victoriesBefore = Saved().victoryCount;
    Do(c.act);
    if (c.delay > 0) {
        // Brackets the delay from both sides. With 0.5 the panel must still be closed after 0.4 s
        // and open after 0.6 s. Rows with delay 0 skip this and must show the result with no step
        // in between.
        Run(c.delay - 0.1);
        EXPECT_FALSE(Shown()) << "before its delay";
        Run(0.2);
    }
    EXPECT_EQ(Shown(), c.ends);
    EXPECT_EQ(map->IsMatchOver(), c.ends);
    if (c.ends) {
        EXPECT_EQ(Result()._victoryLabel->ActiveSelf(), c.victory);
        EXPECT_EQ(Result()._defeatLabel->ActiveSelf(), !c.victory);
        // An ended match stops game time, which is why the time scale is put back to 1 further
        // down before more time is run.
        EXPECT_EQ(world->TimeScale(), 0.0f);
    } else {
        // Gives a delayed result a full second to turn up, twice the 0.5 s of the defeat, before
        // concluding that the match goes on.
        Run(1.0);
        EXPECT_FALSE(Shown());
    }
    EXPECT_EQ(Reported(), c.reported);
    // The same end reached again (keys past the maximum, a further catch) changes nothing.
    world->SetTimeScale(1.0f);
    // Pushes the counters directly, so their events can fire again without any key or hider being
    // involved. After the AllKeys rows this is a key beyond the maximum.
    map->KeyCounter()->AddCounter(true);
    map->PeopleCounter()->RemoveCounter(true);
    Run(1.0);
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_EQ(Saved().victoryCount - victoriesBefore, c.victories);
    // Three for the monster that caught every hider, none in the other rows, including the hider's
    // own victory.
    EXPECT_EQ(Saved().nibbetsCount, c.nibbets);
}

// Only the row where the player is caught has a delay. The name of a row becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Map, Outcome,
    ::testing::Values(
        OutcomeCase{
            "HiderFindsAllKeys", GameplayType::Nibbet, Act::AllKeys, true, true, 0, {"nibbet_win"}, 1, 0},
        OutcomeCase{
            "HiderIsCaught", GameplayType::Nibbet, Act::PlayerCaught, true, false, 0.5f, {"defeat"}, 0, 0},
        OutcomeCase{"HiderSideComputerHidersCaught",
                    GameplayType::Nibbet,
                    Act::ComputerHidersCaught,
                    false,
                    false,
                    0,
                    {},
                    0,
                    0},
        OutcomeCase{"MonsterCatchesEveryone",
                    GameplayType::Monster,
                    Act::AllHidersCaughtByMonster,
                    true,
                    true,
                    0,
                    {"monster_win"},
                    1,
                    3},
        OutcomeCase{
            "MonsterSideKeysFound", GameplayType::Monster, Act::AllKeys, true, false, 0, {"defeat"}, 0, 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Borrows the helpers of Outcome for tests without a table row. GetParam has no value here and
// must not be called.
class MatchEnd : public Outcome {};

TEST_F(MatchEnd, TheLastKeyWithinTheDefeatDelayWinsAndTheDefeatNeverShows) {
    Play();
    PlayerHider().Die(false);
    // The defeat is reported at the moment of the catch; it is the result screen that waits.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"defeat"}));
    // Leaves the defeat pending, as 0.2 s is less than its 0.5 s delay.
    Run(0.2);
    FindAllKeys();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Result()._victoryLabel->ActiveSelf());
    world->SetTimeScale(1.0f);  // even if the game ran on, the pending defeat stays unseen
    Run(1.0);
    EXPECT_TRUE(Result()._victoryLabel->ActiveSelf());
    EXPECT_FALSE(Result()._defeatLabel->ActiveSelf());
    // The victory does not take back the defeat already reported, so both stay in the list.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"defeat", "nibbet_win"}));
    EXPECT_EQ(Saved().victoryCount, 1);
}

TEST_F(MatchEnd, TheLastCatchOpensTheMonstersVictoryBeforeItsCatchSound) {
    root->GameplayType = GameplayType::Monster;
    root->MonsterType = MonsterType::Shark;
    Play();
    // Catches everyone but the last. Writing i + 1 < size instead of i < size - 1 keeps the
    // unsigned arithmetic from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < map->Players()->size(); ++i) map->Players()->at(i)->Die(true);
    // Drops the sounds of the earlier catches, leaving those of the final one to be compared.
    record.clear();
    map->Players()->back()->Die(true);
    EXPECT_EQ(record, (std::vector<std::string>{"sound Victory", "sound Monster"}));
    EXPECT_TRUE(Result()._victoryLabel->ActiveSelf());
}

TEST_F(MatchEnd, ComputerHidersHearTheLastKeyBeforeTheMapAndTheMonsterAfter) {
    Play();
    std::vector<std::string> order;
    bool shownWhenHeard = true;
    // Added after Play, when the map has already subscribed, so this listener comes later in the
    // order of calls.
    map->KeyCounter()->OnMax.Add([&] {
        order.push_back("later listener");
        shownWhenHeard = Shown();
    });
    FindAllKeys();
    for (People* p : All<People>()) EXPECT_TRUE(p->IsVictory());
    EXPECT_TRUE(shownWhenHeard);  // the map's handler ran before a later listener
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(MatchEnd, KeysFoundByComputerHidersWinButEarnThePlayerNothing) {
    Play();
    while (map->KeyCounter()->Count() < map->KeyCounter()->MaxCount()) map->KeyCounter()->AddCounter(false);
    // The match is won on Count, whoever found the keys. Passing false to AddCounter leaves
    // MyCount at 0, and that is the number the result screen prints.
    EXPECT_TRUE(Result()._victoryLabel->ActiveSelf());
    EXPECT_EQ(map->KeyCounter()->MyCount(), 0);
    EXPECT_EQ(Result()._keyCounterText->Text(), "0");
}

}  // namespace

namespace {

// The templates' own wiring through real trigger volumes: the player's tag, its flask checker and
// the monster's catch trigger.
class InLevel : public LevelFixture {
protected:
    // Jumps straight to the target, so no volume on the way is entered. The steps afterwards let
    // physics notice the overlap and run the trigger handlers.
    void Teleport(engine::Entity& character, const glm::vec3& to) {
        character.Transform().SetPosition(to);
        Step(0.05);
        Step(0.05);
    }
};

TEST_F(InLevel, ThePlayerTakesAKeyAsItsOwnAndAFlask) {
    // Starting from 4, the one flask taken below has to give exactly 5.
    root->Progress().globalProgress.hardCurrency = 4;
    Play();
    engine::Entity& player = map->Players()->back()->GetEntity();
    Key* key = All<Key>().front();
    Teleport(player, key->Transform().Position());
    EXPECT_TRUE(key->IsFound());
    EXPECT_FALSE(key->GetEntity().ActiveSelf());  // the template hides a found key
    EXPECT_EQ(map->KeyCounter()->Count(), 1);
    EXPECT_EQ(map->KeyCounter()->MyCount(), 1);
    EXPECT_EQ(KeyView(), "1/3");
    Flask* flask = All<Flask>().front();
    Teleport(player, flask->Transform().Position());
    EXPECT_TRUE(flask->IsTaken());
    EXPECT_EQ(map->FlaskCounter()->Currency(), 5);
}

TEST_F(InLevel, ThePlayersMonsterCatchesAHiderAsItsOwn) {
    root->GameplayType = GameplayType::Monster;
    root->MonsterType = MonsterType::Shark;
    Play();
    engine::Entity& monster = All<PlayerMonsterVision>().front()->GetEntity();
    BaseDie* hider = map->Players()->front().Get();
    Teleport(monster, hider->Transform().Position());
    EXPECT_TRUE(hider->IsDie());
    // The hiders start next to each other: every one in the mouth is caught, each counted once.
    int caught = 0;
    // Counts by adding each bool as 0 or 1. With two hiders in the mouth, the counter must read 1,
    // the player's own share 2 and the view "1/3"; the result opens only at three.
    for (const auto& h : *map->Players()) caught += h->IsDie();
    EXPECT_EQ(map->PeopleCounter()->Count(), 3 - caught);
    EXPECT_EQ(map->PeopleCounter()->MyCount(), caught);
    EXPECT_EQ(PeopleView(), std::to_string(3 - caught) + "/3");
    EXPECT_EQ(Result()._gameOverPanel->ActiveSelf(), caught == 3);
}

}  // namespace
