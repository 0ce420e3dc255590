// Speed and jump boosters, trampolines and direct modifiers over the character's base values: the
// value in force is always the newest modifier still running, and the base once none is.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"

using player_test::PlayerFixture;

namespace {
Booster& BoosterOf(engine::Entity* e) { return *e->GetComponent<Booster>(); }
}  // namespace

TEST_F(PlayerFixture, OverlappingSpeedBoostersAlwaysComeBackToTheBaseSpeedInEitherOrder) {
    MakeSettledCharacter();
    struct Case {
        bool firstStopsFirst;
        float between;  // the speed after one of the two has stopped
    };
    for (const Case c : {Case{true, 12.0f}, Case{false, 9.0f}}) {
        engine::Entity* a = MakeBooster(BoostType::Speed, 9.0f, 100.0f);
        engine::Entity* b = MakeBooster(BoostType::Speed, 12.0f, 100.0f);
        Step();
        BoosterOf(a).ApplyBooster();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), 9.0f);
        BoosterOf(b).ApplyBooster();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), 12.0f);
        BoosterOf(c.firstStopsFirst ? a : b).ResetBooster();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), c.between) << c.firstStopsFirst;
        BoosterOf(c.firstStopsFirst ? b : a).ResetBooster();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f) << c.firstStopsFirst;
        EXPECT_FLOAT_EQ(controller->DefaultSpeed(), 6.0f);
        engine::Destroy(a);
        engine::Destroy(b);
    }
}

TEST_F(PlayerFixture, ABoosterTakenAgainWhileRunningCountsOnceAndItsCountdownEndsIt) {
    MakeSettledCharacter();
    engine::Entity* a = MakeBooster(BoostType::Speed, 10.0f, 1.0f);
    Step();
    BoosterOf(a).ApplyBooster();
    Steps(30);
    BoosterOf(a).ApplyBooster();  // restarts its countdown: one more second
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 10.0f);

    input->MoveInput({0, 1});
    Steps(50);
    EXPECT_NEAR(mover->Velocity().z, 10.0f, 0.05f);  // the boost is what the character runs at
    Steps(20);                                       // past the restarted second
    EXPECT_FALSE(BoosterOf(a).IsRunning());
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f);
    Steps(60);
    EXPECT_NEAR(mover->Velocity().z, 6.0f, 0.05f);
}

TEST_F(PlayerFixture, ABoosterThatGoesAwayWhileRunningNoLongerHoldsTheBoost) {
    MakeSettledCharacter();
    struct Case {
        bool destroy;  // else deactivated: either way it ends without a stop event
    };
    for (const Case c : {Case{true}, Case{false}}) {
        engine::Entity* a = MakeBooster(BoostType::Speed, 11.0f, 100.0f);
        Step();
        BoosterOf(a).ApplyBooster();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), 11.0f);
        if (c.destroy)
            engine::Destroy(a);
        else
            a->SetActive(false);
        Step();
        EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f) << c.destroy;
        if (!c.destroy) {
            a->SetActive(true);  // back, but not applied again
            Step();
            EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f);
        }
    }
}

TEST_F(PlayerFixture, AJumpBoosterEndingOnATrampolineKeepsTheTrampolineThenLeavingGivesTheBase) {
    MakeSettledCharacter();
    engine::Entity* jump = MakeBooster(BoostType::Jump, 2.0f, 100.0f);
    Step();
    BoosterOf(jump).ApplyBooster();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 2.0f);
    controller->ModifierJumpTrampolin(3.0f);
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 3.0f);
    BoosterOf(jump).ResetBooster();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 3.0f);  // still on the trampoline
    controller->StopModifierJumpTrampolin();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 1.2f);
    EXPECT_FLOAT_EQ(controller->JumpHeight, 1.2f);  // the base itself is never written

    // The other way round: the booster outlasts the trampoline.
    BoosterOf(jump).ApplyBooster();
    controller->ModifierJumpTrampolin(3.0f);
    controller->StopModifierJumpTrampolin();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 2.0f);

    // The jump itself uses the height in force: sqrt(2 * 15 * 2), less one frame of gravity.
    input->JumpInput(true);
    Step();
    EXPECT_NEAR(controller->VerticalVelocity(), std::sqrt(60.0f) - 15.0f / 60.0f, 1e-3f);
    BoosterOf(jump).ResetBooster();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 1.2f);
}

TEST_F(PlayerFixture, TwoOverlappingTrampolinesAndDirectModifiersEndOneByOne) {
    MakeSettledCharacter();
    controller->ModifierJumpTrampolin(3.0f);
    controller->ModifierJumpTrampolin(4.0f);
    controller->StopModifierJumpTrampolin();
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 3.0f);  // still over the first one
    controller->StopModifierJumpTrampolin();
    controller->StopModifierJumpTrampolin();  // an extra exit takes nothing below the base
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 1.2f);

    controller->ModifierSpeed(7.0f);
    controller->ModifierJump(2.5f);
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 2.5f);
    controller->StopModifierSpeed();
    controller->StopModiferJump();
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 1.2f);
}

TEST_F(PlayerFixture, InvisibilityIsNotTheControllersAndAGoneControllerHearsNoMoreBoosts) {
    MakeSettledCharacter();
    engine::Entity* invisible = MakeBooster(BoostType::Invisible, 1.0f, 100.0f);
    Step();
    BoosterOf(invisible).ApplyBooster();
    EXPECT_FLOAT_EQ(controller->MoveSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(controller->CurrentJumpHeight(), 1.2f);

    const int listeners = Booster::onApplyBoost->Count();
    engine::Destroy(character);
    Step();
    EXPECT_EQ(Booster::onApplyBoost->Count(), listeners - 1);
    BoosterOf(invisible).ApplyBooster();  // nothing reaches the freed controller
    BoosterOf(invisible).ResetBooster();
}
