// The player's controller on a real capsule: jumping, walking, the ground check, looking and pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/player/UICanvasControllerInput.h"
#include "support/AudioFixture.h"

using player_test::PlayerFixture;

namespace {
int Count(const std::vector<std::string>& record, const std::string& entry) {
    int n = 0;
    for (const auto& r : record) n += r == entry;
    return n;
}
}  // namespace

TEST_F(PlayerFixture, AJumpStartsAtSixMetresASecondSoundsOnceAndWaitsOutTheTimeoutAfterLanding) {
    MakeSettledCharacter();
    // Settling ran 40 frames, about 0.67 s at 60 a second. That is longer than the half-second
    // jump timeout, so the first press is taken at once.
    ASSERT_TRUE(controller->Grounded);
    EXPECT_NEAR(Y(), 0.08f, 0.02f);  // standing on the floor at the mover's skin width

    // The take-off speed is the one that reaches the jump height: sqrt(2 * 15 * 1.2) = 6, and one
    // frame of gravity leaves 5.75.
    input->JumpInput(true);
    Step();
    // The take-off speed, less this frame's gravity.
    EXPECT_NEAR(controller->VerticalVelocity(), 6.0f - 15.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("Jump"));
    float peak = 0.0f;
    int frames = 0;
    // Landing needs both conditions, since Grounded alone could still be true just after take-off,
    // while the speed is upward. The frame limit keeps a character that does not land from looping
    // for ever.
    while (!(controller->Grounded && controller->VerticalVelocity() < 0.0f) && frames < 200) {
        if (frames == 10) input->JumpInput(true);  // pressed in the air: dropped, no second jump
        const float before = controller->VerticalVelocity();
        Step();
        peak = std::max(peak, Y());
        ++frames;
        // After the first frames the jump flag must be clear at the end of a step, even for the
        // press in the air, and gravity must have lowered the speed.
        if (frames > 2) {
            EXPECT_FALSE(input->jump);
            EXPECT_LT(controller->VerticalVelocity(), before);
        }
    }
    ASSERT_LT(frames, 200);
    EXPECT_NEAR(peak, 0.08f + 1.2f, 0.1f);  // the jump height with the defaults
    EXPECT_EQ(Count(record, "sound Jump"), 1);

    // Landed: a jump pressed every frame takes off only after half a second on the ground.
    int groundedFrames = 0;
    // A positive vertical speed marks the take-off and ends the loop, so the count is the wait
    // itself: about 30 frames for 0.5 s, give or take 2.5.
    while (controller->VerticalVelocity() <= 0.0f && groundedFrames < 100) {
        input->JumpInput(true);
        Step();
        ++groundedFrames;
    }
    EXPECT_NEAR(groundedFrames / 60.0f, 0.5f, 2.5f / 60.0f);
    EXPECT_EQ(Count(record, "sound Jump"), 2);
}

TEST(ThirdPersonControllerSpeed, StepsTowardsTheTargetAndRoundsToThreeDecimals) {
    struct Case {
        float current, target, magnitude, deltaTime, expected;
    };
    // With the rate 10 passed below, a step is current + (target * magnitude - current) * min(1,
    // 10 * deltaTime). For the half stick the factor 10 is cut to 1 and gives 3; for slowing down,
    // 6 + (0 - 6) * 0.5 = 3.
    const Case cases[] = {
        {5.95f, 6.0f, 1.0f, 0.016f, 6.0f},  // within 0.1: exactly the target
        {6.05f, 6.0f, 1.0f, 0.016f, 6.0f},
        {5.0f, 6.0f, 1.0f, 0.016f, 5.16f},  // 5 + (6 - 5) * 0.16
        {0.0f, 6.0f, 1.0f, 0.0123f, 0.738f},
        {0.0f, 6.0f, 1.0f, 0.0001234f, 0.007f},  // 0.0074 rounds to three decimals
        {0.0f, 6.0f, 0.5f, 1.0f, 3.0f},          // the rate never overshoots; a half stick aims at half
        {6.0f, 0.0f, 1.0f, 0.05f, 3.0f},         // slowing down
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            ThirdPersonController::SpeedTowards(c.current, c.target, c.magnitude, c.deltaTime, 10.0f),
            c.expected)
            << c.current << " -> " << c.target;
}

TEST_F(PlayerFixture, WalksRelativeToTheCameraAtTheSideSpeedAndCoastsTheSameWayOnRelease) {
    engine::Entity* cameraEntity = world->CreateEntity("Main Camera");
    cameraEntity->AddComponent<engine::Camera>();
    // Yaw 90 turns a forward stick into +X. The pitch of 10 must not slow the walk: only the
    // camera's heading counts.
    cameraEntity->Transform().SetEulerAngles({10, 90, 0});  // looking along +X
    MakeSettledCharacter();
    EXPECT_FLOAT_EQ(controller->DefaultSpeed(), root->Configs().nibbetSpeed);

    input->MoveInput({0, 1});  // forward: the camera's forward
    Steps(60);
    EXPECT_FLOAT_EQ(controller->CurrentSpeed(), 6.0f);
    EXPECT_NEAR(mover->Velocity().x, 6.0f, 0.05f);
    EXPECT_NEAR(mover->Velocity().z, 0.0f, 0.05f);
    EXPECT_NEAR(character->Transform().EulerAngles().y, 90.0f, 1.0f);  // turned to face the way
    EXPECT_TRUE(controller->Grounded);
    EXPECT_NEAR(Y(), 0.08f, 0.02f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);

    input->MoveInput({0, 0});
    Step();
    const float x = Position().x;
    Steps(3);
    EXPECT_GT(Position().x, x);  // still going, slower
    EXPECT_LT(controller->CurrentSpeed(), 6.0f);
    Steps(120);
    // Exactly zero, not nearly: a blend alone would only creep towards it, but a speed within 0.1
    // of its target is set to the target. The animator's value must reach 0 as well.
    EXPECT_EQ(controller->CurrentSpeed(), 0.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

TEST_F(PlayerFixture, AHalfTiltedStickRunsAtFullSpeedUnlessMovementIsAnalog) {
    struct Case {
        bool analog;
        float speed, motion;
    };
    // Without analog movement the half tilt counts as a full one: speed 6 and motion 1. With it
    // the tilt scales both: 6 * 0.5 = 3 and motion 0.5.
    for (const Case c : {Case{false, 6.0f, 1.0f}, Case{true, 3.0f, 0.5f}}) {
        MakeSettledCharacter();
        input->analogMovement = c.analog;
        input->MoveInput({0, 0.5f});
        Steps(90);
        EXPECT_NEAR(mover->Velocity().z, c.speed, 0.11f) << c.analog;
        EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), c.motion);
        // The next pass puts its character on the same spot, so this one has to be gone first.
        engine::Destroy(character);
        Step();
    }
}

TEST_F(PlayerFixture, ADisabledMoverHoldsTheCharacterAndItsAnimatorStill) {
    MakeSettledCharacter();
    mover->SetEnabled(false);
    const glm::vec3 before = Position();
    input->MoveInput({1, 0});
    Steps(30);
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    // The stick is still held, so the character sets off without new input.
    mover->SetEnabled(true);
    Steps(30);
    EXPECT_GT(Position().x, before.x + 1.0f);
}

TEST_F(PlayerFixture, OnTheMonsterSideItWalksAtTheMonsterSpeed) {
    // Side and speed are set before the character exists, so they are in place when it takes its
    // base speed.
    root->GameplayType = GameplayType::Monster;
    root->Configs().monsterSpeed = 9.0f;
    MakeSettledCharacter();
    EXPECT_FLOAT_EQ(controller->DefaultSpeed(), 9.0f);
    input->MoveInput({0, 1});
    Steps(60);
    EXPECT_NEAR(mover->Velocity().z, 9.0f, 0.05f);
}

TEST_F(PlayerFixture, GroundIsOnlyWhatTheGroundLayersHoldAndNeverATrigger) {
    // A trigger pad and a box on another layer stand far from the floor, each under a character.
    engine::BoxCollider* pad = Box("Pad", {50, 9.5f, 0}, {4, 1, 4});
    // The pad stays on the floor's layer 0, so only the trigger flag rules it out; the crate is
    // solid, so only its layer 11 does. Both tops are at 9.5 + 0.5 = 10, right at the characters'
    // feet.
    pad->SetIsTrigger(true);
    Box("Crate", {-50, 9.5f, 0}, {4, 1, 4}, /*layer*/ 11);
    struct Case {
        glm::vec3 feet;
        bool grounded;
    };
    for (const Case c : {Case{{50, 10.0f, 0}, false}, Case{{-50, 10.0f, 0}, false}, Case{{0, 0, 0}, true}}) {
        MakeCharacter(c.feet);
        Steps(3);
        EXPECT_EQ(controller->Grounded, c.grounded) << c.feet.x;
        EXPECT_EQ(animator->GetBool("Grounded"), c.grounded);
        engine::Destroy(character);
        Step();
    }
}

TEST_F(PlayerFixture, LookTurnsTheTargetBySensitivityWithClampedPitchAndWrappedYaw) {
    MakeSettledCharacter();
    input->LookInput({30, 10});
    Step();
    EXPECT_EQ(controller->CameraTargetYaw(), 0.0f);  // no sensitivity set yet: nothing turns

    // The look of {30, 10} is still held, as the input holder keeps its last value: 30 * 2 = 60
    // and 10 * 2 = 20.
    controller->SetSensitivity(2.0f);
    controller->CameraAngleOverride = 5.0f;
    Step();  // yaw 60, pitch 20: the look is per frame, not scaled by frame time
    EXPECT_FLOAT_EQ(controller->CameraTargetYaw(), 60.0f);
    EXPECT_FLOAT_EQ(controller->CameraTargetPitch(), 20.0f);
    const glm::vec3 euler = cameraTarget->Transform().EulerAngles();
    // The override is added only to the target's rotation, 20 + 5 = 25; the stored pitch stays 20.
    EXPECT_NEAR(euler.x, 25.0f, 0.01f);
    EXPECT_NEAR(euler.y, 60.0f, 0.01f);

    // 20 + 30 * 2 = 80, cut to 70; the next look starts from that 70, so 70 - 57.5 * 2 = -45.
    input->LookInput({0, 30});  // pitch 80 stops at 70
    Step();
    EXPECT_FLOAT_EQ(controller->CameraTargetPitch(), 70.0f);
    input->LookInput({0, -57.5f});  // pitch -45 stops at -30
    Step();
    EXPECT_FLOAT_EQ(controller->CameraTargetPitch(), -30.0f);

    controller->LockCameraPosition = true;
    input->LookInput({10, 10});
    Step();
    EXPECT_FLOAT_EQ(controller->CameraTargetYaw(), 60.0f);
}

TEST(ThirdPersonControllerAngles, WrapOnceThenClamp) {
    // Limits this wide cut nothing, so the first two checks show the wrap alone: 365 - 360 = 5 and
    // -365 + 360 = -5, with the sign kept.
    constexpr float lo = std::numeric_limits<float>::lowest();
    constexpr float hi = std::numeric_limits<float>::max();
    EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(365.0f, lo, hi), 5.0f);
    EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(-365.0f, lo, hi), -5.0f);
    EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(80.0f, -30.0f, 70.0f), 70.0f);
    EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(-45.0f, -30.0f, 70.0f), -30.0f);
    EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(-400.0f, -30.0f, 70.0f), -30.0f);  // -40 after the wrap
}

TEST_F(PlayerFixture, AtTimeScaleZeroLookChangesNothingButPauseIsStillAToggle) {
    MakeSettledCharacter();
    controller->SetSensitivity(1.0f);
    std::vector<std::string> events;
    controller->OnPause.Add([&] { events.push_back("pause"); });
    controller->OnContinue.Add([&] { events.push_back("continue"); });

    input->PauseInput(true);
    Step();
    EXPECT_FALSE(input->pause);  // consumed
    world->SetTimeScale(0.0f);   // the HUD accepted the pause
    input->LookInput({40, 20});
    // Frames still run at time scale 0, which is how the continue press below gets through; the
    // look is skipped.
    Steps(5);
    EXPECT_EQ(controller->CameraTargetYaw(), 0.0f);
    EXPECT_EQ(controller->CameraTargetPitch(), 0.0f);
    input->PauseInput(true);  // the continue button
    Step();
    EXPECT_FALSE(controller->IsPaused());
    world->SetTimeScale(1.0f);
    // The look is still held and counts for this one frame: yaw 40, with nothing made up for the
    // frozen frames.
    Step();
    EXPECT_FLOAT_EQ(controller->CameraTargetYaw(), 40.0f);

    // A press the HUD refused still flips the toggle: the next press continues.
    input->LookInput({0, 0});
    input->PauseInput(true);
    Step();
    input->PauseInput(true);
    Step();
    input->PauseInput(true);
    Step();
    // Five presses alternate from pause; the last three came at time scale 1, so the toggle
    // follows the presses and not the clock.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "continue", "pause", "continue", "pause"}));
}

TEST_F(PlayerFixture, FootstepsAndLandingPlayAtTheCharacterAndAreNeverAnnouncedToTheMonsters) {
    MakeSettledCharacter({10, 0, 0});
    auto step = testing_support::TestClip(0.05, "step");
    controller->FootstepAudioClips = {step};
    controller->LandingAudioClip = testing_support::TestClip(0.05, "land");
    int announced = 0;
    root->AudioPooler()->OnSound.Add([&](glm::vec3) { ++announced; });

    animator->ClipEvent("OnFootstep").Invoke(engine::AnimationEvent{0.1f, "OnFootstep"});
    animator->ClipEvent("OnLand").Invoke(engine::AnimationEvent{0.2f, "OnLand"});
    EXPECT_EQ(record, (std::vector<std::string>{"sound step", "sound land"}));
    EXPECT_EQ(announced, 0);

    // Fully placed at the character (10 m from the origin, where it is heard from without a
    // listener) at the footstep volume.
    auto speaker = std::make_unique<engine::SilentAudioBackend>();
    // Install takes over ownership, so a plain pointer is kept for the checks; it is valid only
    // while that backend lives.
    engine::SilentAudioBackend* heard = speaker.get();
    engine::AudioSystem::Install(*world, std::move(speaker));
    controller->OnFootstep({});
    const auto voices = heard->VoicesOf(*step);
    ASSERT_EQ(voices.size(), 2u);  // the earlier one still plays
    // The gain is volume over distance: 0.08 of skin width plus 0.5 to the capsule's centre give
    // the height 0.58, so 0.5 / 10.02 is about 0.05.
    EXPECT_NEAR(voices.back()->mix.gain, 0.5f / glm::length(glm::vec3(10, 0.58f, 0)), 1e-3f);

    controller->FootstepAudioClips.clear();
    controller->LandingAudioClip.reset();
    record.clear();
    controller->OnFootstep({});
    controller->OnLand({});
    EXPECT_TRUE(record.empty());
}

TEST_F(PlayerFixture, ThePlayerHandsOutItsPartsAndTheForwarderWritesTheInputHolder) {
    MakeSettledCharacter();
    auto* player = character->AddComponent<Player>();
    player->_controller = mover;
    player->_animator = animator;
    player->_thirdPersonController = controller;
    EXPECT_EQ(player->Controller(), mover);
    EXPECT_EQ(player->ThirdPersonController(), controller);

    auto* forwarder = world->CreateEntity("Canvas")->AddComponent<UICanvasControllerInput>();
    forwarder->VirtualMoveInput({1, 0});  // before Construct: nowhere to write, nothing happens
    EXPECT_EQ(input->move, glm::vec2(0, 0));
    // Takes a reference, yet the forwarder must notice later that the holder has been destroyed,
    // so it cannot rely on a bare one.
    forwarder->Construct(*input);
    forwarder->VirtualMoveInput({0.5f, 1});
    forwarder->VirtualJumpInput(true);
    forwarder->VirtualPauseInput(true);
    // Checked with no step in between, because the controller's frame would clear the jump and
    // pause flags.
    EXPECT_EQ(input->move, glm::vec2(0.5f, 1));
    EXPECT_TRUE(input->jump);
    EXPECT_TRUE(input->pause);

    engine::Destroy(character);
    Step();
    forwarder->VirtualMoveInput({1, 1});  // the holder is gone: nothing is written, nothing breaks
    forwarder->VirtualJumpInput(false);
}
