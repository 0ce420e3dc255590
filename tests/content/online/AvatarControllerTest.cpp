// The online avatar's controller in whole games on a fixed tick of 0.02 s: jump, gravity and the
// jump timeout, the speed of each menu side, boosters and trampolines against the base values, the
// movement gate, and the desktop's keyboard and gamepad driving the avatar.
#include <gtest/gtest.h>

#include <cmath>

#include "content/online/AvatarMatch.h"
#include "content/online/AvatarTestScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "game/core/EntryPoint.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/rules/Booster.h"

namespace {

using avatar_test::AvatarMatch;
using avatar_test::Controller;

constexpr int kHost = 0;   // the master client: the monster
constexpr int kHider = 1;  // a hider

float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }

class AvatarController : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.Start()) << match.failure; }
    Controller& Hider() { return match.Own(kHider); }
    AvatarMatch match{{"Ann", "Bob"}};
};

TEST_F(AvatarController, JumpsAt7746AndFallsAtItsGravityAndHeldJumpsAgainHalfASecondAfterLanding) {
    Controller& c = Hider();
    ASSERT_TRUE(c.Grounded);
    match.Input(kHider).Jump_Input(true);  // held throughout
    match.Step();                          // latched after this frame's tick
    EXPECT_TRUE(c.JumpPressed());
    match.Step();
    // The jump tick: sqrt(2 * 3 * 10), then one tick of gravity.
    EXPECT_NEAR(c.VerticalVelocity(), std::sqrt(60.0f) - 0.2f, 1e-4f);
    EXPECT_TRUE(c._animator->GetBool("Jump"));

    // Still touching the ground for a tick or two after take-off (where the held jump starts again).
    ASSERT_TRUE(match.RunUntil([&] { return !c.Grounded; }, 0.2));
    // In the air: 0.2 m/s less each tick; free fall shows once the fall timeout (0.15 s at three
    // times the tick time) has run out.
    float previous = c.VerticalVelocity();
    int airTicks = 1, freeFallAt = c._animator->GetBool("FreeFall") ? 1 : -1;
    for (;;) {
        match.Step();
        if (c.Grounded) break;
        ++airTicks;
        EXPECT_NEAR(c.VerticalVelocity(), previous - 0.2f, 1e-4f) << "air tick " << airTicks;
        previous = c.VerticalVelocity();
        if (freeFallAt < 0 && c._animator->GetBool("FreeFall")) freeFallAt = airTicks;
        ASSERT_LT(airTicks, 200);
    }
    // The tick whose ground check first finds no ground is 1; the fall timeout runs from the next:
    // 0.15 - 3 * (3 * 0.02) < 0 after three ticks of it, free fall on the fourth.
    EXPECT_EQ(freeFallAt, 5);
    EXPECT_GT(airTicks, 60);  // about 1.5 s up and down

    // Landed with the button still held: the next jump comes once 0.5 s on the ground have passed.
    int groundTicks = 0;
    while (c.VerticalVelocity() <= 0.0f) {
        match.Step();
        ++groundTicks;
        ASSERT_LT(groundTicks, 100);
    }
    EXPECT_NEAR(groundTicks * AvatarMatch::kTick, 0.5, 0.05);
}

TEST_F(AvatarController, AJumpPressedForOneFrameIsLatchedUntilTheNextTickThatRuns) {
    Controller& c = Hider();
    match.Input(kHider).Jump_Input(true);
    match.set[kHider].world->Frame();  // a frame with no network tick: only latched
    match.Input(kHider).Jump_Input(false);
    EXPECT_TRUE(c.JumpPressed());
    EXPECT_LE(c.VerticalVelocity(), 0.0f);
    match.Step();
    EXPECT_GT(c.VerticalVelocity(), 7.0f);
    EXPECT_FALSE(c.JumpPressed());  // consumed
}

TEST_F(AvatarController, BoostersAndTrampolinesStandInForTheBaseValuesAndGiveThemBack) {
    Controller& c = Hider();
    auto in = match.set.In(kHider);
    engine::World& world = *match.set[kHider].world;
    Booster* a = world.CreateEntity("A")->AddComponent<Booster>();
    Booster* b = world.CreateEntity("B")->AddComponent<Booster>();
    Booster* jump = world.CreateEntity("J")->AddComponent<Booster>();
    jump->boosterType = BoostType::Jump;
    ASSERT_EQ(c.DefaultSpeed(), 6.0f);

    struct Case {
        const char* what;
        std::function<void()> act;
        float speed, jumpHeight;
    };
    const std::vector<Case> cases = {
        {"speed booster", [&] { Booster::onApplyBoost->Raise(9.0f, *a); }, 9, 2},
        {"a second one over it", [&] { Booster::onApplyBoost->Raise(12.0f, *b); }, 12, 2},
        {"the first ends", [&] { Booster::onStopApplyBoost->Raise(*a); }, 12, 2},
        {"the second ends", [&] { Booster::onStopApplyBoost->Raise(*b); }, 6, 2},
        {"jump booster", [&] { Booster::onApplyBoost->Raise(2.6f, *jump); }, 6, 2.6f},
        {"a trampoline over it", [&] { c.ModifierJumpTrampolin(4.0f); }, 6, 4},
        {"the booster ends", [&] { Booster::onStopApplyBoost->Raise(*jump); }, 6, 4},
        {"off the trampoline", [&] { c.StopModifierJumpTrampolin(); }, 6, 2},
        {"off a trampoline never stood on", [&] { c.StopModifierJumpTrampolin(); }, 6, 2},
        {"an invisibility booster",
         [&] {
             b->boosterType = BoostType::Invisible;
             Booster::onApplyBoost->Raise(1.0f, *b);
         },
         6, 2},
    };
    for (const Case& k : cases) {
        k.act();
        EXPECT_EQ(c.MoveSpeed(), k.speed) << k.what;
        EXPECT_EQ(c.CurrentJumpHeight(), k.jumpHeight) << k.what;
    }
    // The height in force is the one jumped.
    c.ModifierJump(2.6f);
    match.Input(kHider).Jump_Input(true);
    match.Step();
    match.Step();
    EXPECT_NEAR(c.VerticalVelocity(), std::sqrt(2.6f * 30.0f) - 0.2f, 1e-4f);
}

TEST_F(AvatarController, TheSceneTrampolineLiftsTheAvatarOnlyWhileItStandsOnIt) {
    Controller& c = Hider();
    auto walkTo = [&](glm::vec3 target) {
        return match.RunUntil(
            [&] {
                const glm::vec3 to = target - c.Transform().Position();
                if (Flat(to) < 0.3f) {
                    match.Input(kHider).Move_Input({0, 0});
                    return true;
                }
                // The camera faces +z until the look input turns it.
                match.Input(kHider).Move_Input(glm::normalize(glm::vec2(to.x, to.z)));
                return false;
            },
            10);
    };
    ASSERT_TRUE(walkTo(avatar_test::kTrampolineCentre));
    match.Run(0.1);
    EXPECT_EQ(c.CurrentJumpHeight(), avatar_test::kTrampolineHeight);
    ASSERT_TRUE(walkTo(avatar_test::kTrampolineCentre + glm::vec3(-4, 0, 0)));
    match.Run(0.1);
    EXPECT_EQ(c.CurrentJumpHeight(), 2.0f);
}

TEST_F(AvatarController, AHalfTiltedStickWalksAtFullSpeedWithinOneTick) {
    Controller& c = Hider();
    const glm::vec3 start = c.Transform().Position();
    match.Input(kHider).Move_Input({0.5f, 0.0f});
    match.Step();
    EXPECT_EQ(c.CurrentSpeed(), 6.0f);
    EXPECT_EQ(c._animator->GetFloat("MotionSpeed"), 1.0f);
    match.Run(0.5);
    const glm::vec3 moved = c.Transform().Position() - start;
    EXPECT_NEAR(Flat(moved), 6.0f * 0.52f, 0.25f);
    EXPECT_GT(moved.x, 0.0f);  // sideways to the right of a camera facing +z
}

TEST_F(AvatarController, TheClosedGateHoldsMovementAndTheCamera) {
    Controller& c = Hider();
    {
        auto in = match.set.In(kHost);
        OnLinePlayerSpawner::Instance()->isSpawned = 0;
    }
    ASSERT_TRUE(match.RunUntil([&] { return !OnLinePlayerSpawner::MovementOpen(); }, 2) || [&] {
        auto in = match.set.In(kHider);
        return !OnLinePlayerSpawner::MovementOpen();
    }());
    match.Run(0.2);
    const glm::vec3 start = c.Transform().Position();
    const float yaw = c.CameraTargetYaw();
    match.Input(kHider).Move_Input({0, 1});
    match.Input(kHider).Look_Input({5, 0});
    match.Run(0.5);
    EXPECT_LT(glm::length(c.Transform().Position() - start), 1e-3f);
    EXPECT_EQ(c.CameraTargetYaw(), yaw);
}

// The base speed is the side last chosen in the menu, whichever role the match gives.
TEST(AvatarSpeed, BothRolesWalkAtTheMenuSidesSpeed) {
    for (GameplayType side : {GameplayType::Nibbet, GameplayType::Monster}) {
        AvatarMatch match({"Ann", "Bob"});
        for (int i = 0; i < 2; ++i) {
            auto in = match.set.In(i);
            match.set[i].root->GameplayType = side;
        }
        ASSERT_TRUE(match.Start()) << match.failure;
        const float expected = side == GameplayType::Nibbet ? 6.0f : 8.0f;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(match.Own(i).DefaultSpeed(), expected)
                << "side " << static_cast<int>(side) << " game " << i;
            match.Input(i).Move_Input({0, 1});
        }
        match.Run(0.2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(match.Own(i).CurrentSpeed(), expected);
    }
}

// The keyboard and the gamepad reach the avatar through its player-input component.
TEST_F(AvatarController, TheDesktopsKeyboardAndGamepadDriveTheAvatar) {
    Controller& c = Hider();
    engine::InputDevices& devices = engine::InputDevices::Of(*match.set[kHider].world);
    const glm::vec3 start = c.Transform().Position();
    devices.GetKeyboard().SetKey(engine::Key::W, true);
    match.Run(0.5);
    // The other player's avatar here takes none of this peer's input.
    EXPECT_EQ(match.Avatar(kHider, kHost)->input->MoveInput, glm::vec2(0.0f));
    devices.GetKeyboard().SetKey(engine::Key::W, false);
    match.Run(0.2);
    const glm::vec3 walked = c.Transform().Position() - start;
    EXPECT_GT(walked.z, 2.0f);
    EXPECT_EQ(match.Input(kHider).MoveInput, glm::vec2(0.0f));

    devices.GetKeyboard().SetKey(engine::Key::Space, true);
    match.Step();
    match.Step();
    EXPECT_TRUE(match.Input(kHider).JumpInput);
    EXPECT_GT(c.VerticalVelocity(), 7.0f);
    devices.GetKeyboard().SetKey(engine::Key::Space, false);
    match.Step();
    EXPECT_FALSE(match.Input(kHider).JumpInput);  // let go on release
    match.Run(2.0);

    engine::Gamepad& pad = devices.GetGamepad();
    pad.SetConnected(true);
    const glm::vec3 before = c.Transform().Position();
    pad.SetStick(engine::GamepadStick::Left, {-1, 0});
    match.Run(0.5);
    pad.SetStick(engine::GamepadStick::Left, {0, 0});
    EXPECT_LT((c.Transform().Position() - before).x, -2.0f);

    // The mouse turns the camera target.
    const float yaw = c.CameraTargetYaw();
    devices.GetMouse().AddDelta({30, 0});
    match.Step();
    EXPECT_GT(c.CameraTargetYaw(), yaw + 1.0f);
}

}  // namespace
