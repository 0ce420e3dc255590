// The level's monster spawner, monsters built without senses or without an agent, and the monster's
// animator parameters.
#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using namespace monster_test;

TEST_F(MonsterWorld, SpawnsTheTypesTemplateAtTheSpawnerAndKeepsTheLevelsHiderList) {
    const PointList route = Points({{-5, 0, 5}, {5, 0, 5}});
    // The route goes in through the spawn call and is expected back unchanged from PatrolPoints()
    // below.
    EnemyBehavior* monster = Monster({3, 0, -2}, 90, route);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetEntity().Name(), "Shark");
    // The place is compared within a tenth of a unit, not exactly, and the yaw below within half a
    // degree.
    EXPECT_LT(glm::distance(monster->Transform().Position(), glm::vec3(3, 0, -2)), 0.1f);
    EXPECT_NEAR(monster->Transform().EulerAngles().y, 90, 0.5f);
    EXPECT_EQ(monster->EnemyData, data);
    EXPECT_EQ(monster->PatrolPoints(), route);
    ASSERT_TRUE(monster->Vision && monster->Hearing);
    EXPECT_TRUE(monster->Hearing->IsListening());
    // No hider exists yet, so the monster starts by waiting. The hider added next stands five
    // units along +X from it at the same z, and one frame is enough to turn Wait into Chase.
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Wait);

    // A hider the level adds after the spawn is in the monster's list too.
    Hider({8, 0, -2});
    Step();
    EXPECT_EQ(monster->ActiveBehavior(), BehaviorType::Chase);
}

TEST_F(MonsterWorld, AFailedSpawnIsLoggedAndTheLevelGoesOnWithoutAMonster) {
    // Covers a named type, the None value and a number forced in through a cast. All three must
    // fail in the same way, with a logged error and no monster.
    for (MonsterType type : {MonsterType::Cat, MonsterType::None, static_cast<MonsterType>(42)}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A fresh capture for each type, so the error logged for one type can't satisfy the check
        // for the next.
        LogCapture log;
        spawner->Spawn(players, keys, type);
        // Several frames pass before the checks, so a monster that turned up late would be noticed
        // too.
        Steps(5);
        EXPECT_FALSE(spawner->Spawned());
        EXPECT_EQ(world->FindObjectOfType<EnemyBehavior>(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the level goes on without an AI monster"));
    }
    EXPECT_NE(Monster(), nullptr);  // the spawner still works
}

TEST_F(MonsterWorld, AMonsterWithoutSensesPatrolsButNeverHearsOrChases) {
    // Both kinds are cleared before the spawn, because the monster is expected to come out of it
    // with no Vision or Hearing.
    data->visionType = VisionType::None;
    data->hearingType = HearingType::None;
    Hider({0, 0, 4});
    // The hider is at z = 4 and the far patrol point at z = -6, so the route leads away from the
    // hider and patrolling never depends on it.
    EnemyBehavior* monster = Monster({0, 0, 0}, 0, Points({{0, 0, 0}, {0, 0, -6}}));
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(monster->Vision);
    EXPECT_FALSE(monster->Hearing);
    // The sound plays at the monster's own position, so distance can't be the reason it goes
    // unheard.
    pooler->PlaySound(SoundType::Branch, monster->Transform().Position());
    bool patrolled = false;
    for (int i = 0; i < 120; ++i) {
        Step();
        // The flag latches: one frame of patrolling is enough, and a later wait doesn't clear it.
        // The two assertions below must hold on every one of the 120 frames.
        patrolled |= monster->ActiveBehavior() == BehaviorType::Patrol;
        ASSERT_NE(monster->ActiveBehavior(), BehaviorType::Chase);
        ASSERT_NE(monster->ActiveBehavior(), BehaviorType::CheckSound);
    }
    EXPECT_TRUE(patrolled);
}

TEST_F(MonsterWorld, SenseKindsWithoutTheirParametersLeaveTheMonsterBlindAndDeaf) {
    // The two senses lack their parameters in different ways, vision through an object of the None
    // kind and hearing through a null pointer. Both must end in a missing sense and a warning, not
    // a failed spawn.
    data->visionParameters = std::make_shared<NoneVision>();
    data->hearingParameters = nullptr;
    // The capture has to exist before the spawn, since that is when the warnings are written.
    LogCapture log;
    EnemyBehavior* monster = Monster();
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(monster->Vision);
    EXPECT_FALSE(monster->Hearing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the monster is blind"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the monster is deaf"));
}

TEST_F(MonsterWorld, AMonsterWithoutANavAgentStaysUnconstructed) {
    // The component is added by hand to a bare entity instead of through the spawner, which is how
    // it comes to have no NavAgent.
    auto* monster = world->CreateEntity("Broken")->AddComponent<EnemyBehavior>();
    LogCapture log;
    monster->Construct(data, {}, keys, players);
    EXPECT_FALSE(monster->IsConstructed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no NavAgent"));
    Steps(3);
    // Counter changes and a sound are sent to the unconstructed monster, which must neither break
    // on them nor become constructed by them.
    keys->AddCounter(false), keys->AddCounter(false), keys->AddCounter(false);
    pooler->PlaySound(SoundType::Branch, {0, 0, 0});
    EXPECT_FALSE(monster->IsConstructed());
}

TEST_F(MonsterWorld, TheAnimatorFollowsWalkingAndStandingStill) {
    EnemyBehavior* monster = Monster({0, 0, 0}, 0, Points({{0, 0, 0}, {0, 0, 8}}));
    ASSERT_NE(monster, nullptr);
    // The animator is added after the spawn and handed straight to BotAnimator, so the test can
    // read the parameters the monster writes.
    auto* animator = monster->GetEntity().AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller declares the parameters the monster drives. Its one state has no clip,
    // because only parameter values are read here.
    controller->AddBool("IsMoving").AddFloat("Speed").AddTrigger("Attack").AddState("Idle", nullptr);
    animator->SetController(controller);
    monster->BotAnimator->_animator = animator;

    ASSERT_TRUE(StepUntil([&] { return monster->ActiveBehavior() == BehaviorType::Patrol; }));
    // Ten more frames let the monster get up to speed, as the Speed check expects it to be within
    // 0.5 of the configured monsterSpeed.
    Steps(10);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    EXPECT_NEAR(animator->GetFloat("Speed"), root->Configs().monsterSpeed, 0.5f);
    ASSERT_TRUE(StepUntil([&] { return monster->ActiveBehavior() == BehaviorType::Wait; }));
    EXPECT_FALSE(animator->GetBool("IsMoving"));
}
