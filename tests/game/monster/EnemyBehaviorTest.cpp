// The AI monster's states on a real nav mesh: the route, the transitions the events cause from every
// state, chases that end in a catch or run out, and targets that cannot be reached.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MonsterFixture.h"
#include "engine/core/Time.h"
#include "game/monster/EnemyStates.h"
#include "game/rules/Booster.h"

using namespace monster_test;

namespace {

// The tests spawn a monster through the fixture on the baked floor and watch ActiveBehavior while
// frames pass or events are raised. Timed checks step frame by frame and compare with the values
// in data and the root's configs. Event checks read the state right after the call, since the
// switch happens inside it and not in the next frame.
class EnemyBehaviorTest : public MonsterWorld {
protected:
    // Steps until the monster is in `state`; false when it never gets there.
    bool StepUntilState(EnemyBehavior& monster, BehaviorType state, int maxFrames = 600) {
        // The state is tested before the first step and once more after the last, so a monster
        // already in the state passes without a frame, and 600 frames at 60 per second allow 10
        // seconds.
        return StepUntil([&] { return monster.ActiveBehavior() == state; }, maxFrames);
    }
    Booster* MakeBooster(BoostType type) {
        auto* booster = world->CreateEntity("Booster")->AddComponent<Booster>();
        booster->Construct({1.0f, 0.0f, type});
        return booster;
    }
    // Leaves out the height, so a target above the floor can be compared with where the monster
    // stands.
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

}  // namespace

TEST_F(EnemyBehaviorTest, WaitsWhereItWasSpawnedThenWalksTheRouteFromPointOneAndWraps) {
    // Both points lie 6 m from the spawn, so distance cannot decide which is visited first.
    const PointList route = Points({{-6, 0, 0}, {6, 0, 0}});
    EnemyBehavior* monster = Monster({0, 0, 0}, 0, route);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Wait);
    EXPECT_EQ(monster->Agent->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(monster->Agent->AngularSpeed(), data->rotationSpeed);

    std::vector<int> reached;  // the point the monster stood at each time it began to wait
    BehaviorType last = monster->ActiveBehavior();
    float waited = 0;
    for (int frame = 0; frame < 60 * 12 && reached.size() < 3; ++frame) {
        Step();
        const BehaviorType now = monster->ActiveBehavior();
        // The frame that switches to Patrol is not added, so waited covers the pause to within a
        // frame or so; the 0.05 s tolerance is three frames.
        if (now == BehaviorType::Wait) waited += engine::Time::DeltaTime();
        if (now == BehaviorType::Patrol && last == BehaviorType::Wait) {
            EXPECT_NEAR(waited, data->waitingTime, 0.05f);
            EXPECT_FLOAT_EQ(monster->Agent->Speed(), root->Configs().monsterSpeed);
            waited = 0;
        }
        // The wait after spawning is not an arrival and is not recorded. A stop half a metre or
        // more from both points gives -1, which fails the comparison with 1, 0, 1.
        if (now == BehaviorType::Wait && last == BehaviorType::Patrol) {
            const glm::vec3 at = monster->Transform().Position();
            reached.push_back(Flat(at, route[0]->Transform().Position()) < 0.5f   ? 0
                              : Flat(at, route[1]->Transform().Position()) < 0.5f ? 1
                                                                                  : -1);
        }
        last = now;
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 0, 1}));
}

TEST_F(EnemyBehaviorTest, WithoutARouteItPatrolsTheSpotWhereItStands) {
    EnemyBehavior* monster = Monster({2, 0, 3});
    ASSERT_NE(monster, nullptr);
    ASSERT_EQ(monster->PatrolPoints().size(), 1u);
    const glm::vec3 start = monster->Transform().Position();
    int patrols = 0;
    BehaviorType last = monster->ActiveBehavior();
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        // Adds one for an entry into Patrol, not for the frames spent in it. With a 1 s wait and
        // no distance to walk, 4 s leave room for at least three entries.
        patrols += monster->ActiveBehavior() == BehaviorType::Patrol && last != BehaviorType::Patrol;
        last = monster->ActiveBehavior();
    }
    EXPECT_GE(patrols, 3);
    EXPECT_LT(glm::distance(monster->Transform().Position(), start), 0.05f);
}

// A target the agent cannot reach ends its walk where the path ends, instead of holding the monster
// in Patrol or CheckSound for ever.
TEST_F(EnemyBehaviorTest, AnUnreachableTargetCountsAsReachedWhereThePathEnds) {
    // The floor ends at x = 15 and the island starts at x = 18, so the path to x = 21 stops near
    // the floor's edge. The other two targets hang above walkable floor, and the monster is
    // expected to stop below them.
    const struct {
        const char* name;
        bool sound;
        glm::vec3 target;
        glm::vec3 pathEnd;  // where the monster ends up (on the ground)
    } cases[] = {
        {"patrol point on the island", false, {21, 0, 0}, {14.5f, 0, 0}},
        {"patrol point high above the floor", false, {4, 1.8f, 0}, {4, 0, 0}},
        {"sound in mid-air", true, {3, 1.5f, 0}, {3, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PointList route = Points({{0, 0, 0}, c.target});
        EnemyBehavior* monster = Monster({0, 0, 0}, 0, route);
        ASSERT_NE(monster, nullptr);
        const BehaviorType walking = c.sound ? BehaviorType::CheckSound : BehaviorType::Patrol;
        // The sound is about 3.35 m away, inside the 5 m hearing radius, and switches the state
        // within the call. A patrol has to wait out the pause first and then heads for point one,
        // the target.
        if (c.sound)
            pooler->PlaySound(SoundType::Branch, c.target);
        else
            ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Patrol));
        ASSERT_EQ(monster->ActiveBehavior(), walking);
        EXPECT_TRUE(StepUntilState(*monster, BehaviorType::Wait, 300));
        EXPECT_LT(Flat(monster->Transform().Position(), c.pathEnd), 0.6f);
        // Removed before the next case, so that one monster at a time hears the sounds.
        world->Destroy(&monster->GetEntity());
        Step();
    }
}

TEST_F(EnemyBehaviorTest, EventsSwitchTheStateFromEveryState) {
    PeopleDie* far = Hider({0, 0, -14});  // behind the monster and out of range: never seen by itself
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    Booster* invisible = MakeBooster(BoostType::Invisible);
    Booster* speed = MakeBooster(BoostType::Speed);
    monster->Agent->SetIsStopped(true);  // stays in earshot through every case
    const glm::vec3 here = monster->Transform().Position();

    enum class Cue { Sound, Invisible, Speed, KeysFull, Sighting };
    const BehaviorType all[] = {BehaviorType::Wait,  BehaviorType::Patrol, BehaviorType::CheckSound,
                                BehaviorType::Chase, BehaviorType::Attack, BehaviorType::Empty};
    // The transition rules as a table: a sound does not distract from Chase or Attack,
    // invisibility ends a Chase and nothing else, a speed booster changes nothing, and full keys
    // or a sighting win over whatever state the monster is in.
    auto expected = [](BehaviorType from, Cue cue) {
        switch (cue) {
            case Cue::Sound:
                return from == BehaviorType::Chase || from == BehaviorType::Attack ? from
                                                                                   : BehaviorType::CheckSound;
            case Cue::Invisible:
                return from == BehaviorType::Chase ? BehaviorType::Wait : from;
            case Cue::Speed:
                return from;
            case Cue::KeysFull:
                return BehaviorType::Empty;
            case Cue::Sighting:
                return BehaviorType::Chase;
        }
        return from;
    };
    for (BehaviorType from : all) {
        for (Cue cue : {Cue::Sound, Cue::Invisible, Cue::Speed, Cue::KeysFull, Cue::Sighting}) {
            SCOPED_TRACE(testing::Message() << BehaviorTypeName(from) << " cue " << static_cast<int>(cue));
            // Forces the starting state directly instead of playing up to it. Attack is entered
            // five times this way, once per cue, with the same hider.
            monster->ChangeBehavior(from, here + glm::vec3(4, 0, 0), far);
            ASSERT_EQ(monster->ActiveBehavior(), from);
            switch (cue) {
                case Cue::Sound:
                    pooler->PlaySound(SoundType::Branch, here + glm::vec3(1, 0, 1));
                    break;
                case Cue::Invisible:
                    invisible->ApplyBooster();
                    break;
                case Cue::Speed:
                    speed->ApplyBooster();
                    break;
                case Cue::KeysFull:
                    // The counter has a maximum of 3 and is shared by the six starting states, so
                    // the test relies on three adds raising its maximum event again in each round.
                    keys->AddCounter(false);
                    keys->AddCounter(false);
                    keys->AddCounter(false);
                    break;
                case Cue::Sighting:
                    // Raised by hand, because this hider is out of sight; the switch to Chase
                    // comes from the event alone.
                    monster->Vision->OnSawPlayer.Raise(*far);
                    break;
            }
            EXPECT_EQ(monster->ActiveBehavior(), expected(from, cue));
            Step(0.2);  // let the pooled sound end
        }
    }
    EXPECT_EQ(hidersLeft->Count(), -1);  // the first attack caught the hider; later ones changed nothing
}

TEST_F(EnemyBehaviorTest, ChasesAHiderInSightCatchesItAndWaitsASecondLater) {
    PeopleDie* hider = Hider({0, 0, 7});
    hider->OnDie.AddContentListener([&] { hider->GetEntity().SetActive(false); });  // as the templates do
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Chase, 2));
    EXPECT_FLOAT_EQ(monster->Agent->StoppingDistance(), data->attackDistance);
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Attack, 120));
    EXPECT_TRUE(hider->IsDie());
    EXPECT_EQ(hidersLeft->Count(), -1);
    EXPECT_LE(glm::distance(monster->Transform().Position(), hider->Transform().Position()),
              data->attackDistance + 0.5f);
    // Taken right after the frame that entered Attack, so the difference below is the time spent
    // in that state.
    const double attackAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Wait, 120));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - attackAt, 1.0, 0.05);
}

TEST_F(EnemyBehaviorTest, AChaseWithoutFreshSightingsEndsAfterTheCooldown) {
    root->Configs().monsterSpeed = 1;  // too slow to reach the hider before it hides
    PeopleDie* hider = Hider({0, 0, 8});
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Chase, 2));
    Steps(30);  // still seen: the cooldown keeps being reset
    // A sighting refills the cooldown and one frame's 1/60 s is then taken off, so the value read
    // between frames is one frame short of full.
    EXPECT_NEAR(static_cast<EnemyStates::Chase*>(monster->GetBehavior(BehaviorType::Chase))->Cooldown(),
                data->chaseCooldown - 1.0f / 60.0f, 1e-3f);
    // The layer alone takes the hider out of sight; it stays where it is, so the chase has to end
    // by time and not by distance.
    hider->GetEntity().SetLayer(Layers::Hide);
    const double hiddenAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Wait, 400));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - hiddenAt, data->chaseCooldown, 0.05);
    EXPECT_FALSE(hider->IsDie());
}

TEST_F(EnemyBehaviorTest, KeysFullOrInvisibilityStopAChaseUntilTheNextSighting) {
    root->Configs().monsterSpeed = 1;
    Hider({0, 0, 8});
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(StepUntilState(*monster, BehaviorType::Chase, 2));

    keys->AddCounter(false), keys->AddCounter(false), keys->AddCounter(false);
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Empty);
    EXPECT_EQ(monster->Agent->Speed(), 0.0f);
    Step();  // the sight still reports the hider
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Chase);
    EXPECT_EQ(monster->Agent->Speed(), 1.0f);

    // The booster ends the running chase, but nothing here takes the hider off its layer, so the
    // next frame sees it and the chase starts again.
    MakeBooster(BoostType::Invisible)->ApplyBooster();
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Wait);
    Step();
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Chase);
}

TEST_F(EnemyBehaviorTest, AGoneMonsterLeavesTheCounterTheBoostersAndTheSoundService) {
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    // The checks compare with the counts before the removal, as other listeners may be subscribed.
    // The booster event is static, so an entry left in it would outlive this monster.
    const int onMax = keys->OnMax.Count(), onBoost = Booster::onApplyBoost->Count(),
              onSound = pooler->OnSound.Count();
    world->Destroy(&monster->GetEntity());
    Step();
    EXPECT_EQ(keys->OnMax.Count(), onMax - 1);
    EXPECT_EQ(Booster::onApplyBoost->Count(), onBoost - 1);
    EXPECT_EQ(pooler->OnSound.Count(), onSound - 1);
    keys->AddCounter(false), keys->AddCounter(false), keys->AddCounter(false);  // nothing left to call
    pooler->PlaySound(SoundType::Branch, {0, 0, 0});
}
