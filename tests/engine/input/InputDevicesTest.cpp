// Devices: stable touch slots, taps, the primary touch, gamepad connection and the last used device.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using input_testing::InputFixture;

namespace {

TEST_F(InputFixture, FingersKeepTheirSlotsAndFreedSlotsAreReusedLowestFirst) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    InputAction& touch0 = *asset->FindAction("Touch0", true);
    InputAction& touch1Delta = *asset->FindAction("Touch1Delta", true);

    // The finger ids are arbitrary numbers; slots are given in the order the fingers come down.
    touch.FingerDown(7, {100, 100});
    touch.FingerDown(9, {500, 200});
    Step();
    EXPECT_EQ(touch.SlotOf(7), 0);
    EXPECT_EQ(touch.SlotOf(9), 1);
    EXPECT_EQ(touch0.ReadValue<glm::vec2>(), glm::vec2(100, 100));

    // Two moves fall into one frame: (500, 200) to (506, 203) is (6, 3), on to (510, 205) is (4,
    // 2), together (10, 5).
    touch.FingerMove(9, {506, 203});
    touch.FingerMove(9, {510, 205});
    Step();
    EXPECT_EQ(touch1Delta.ReadValue<glm::vec2>(), glm::vec2(10, 5));  // summed over the frame

    // The first finger lifts: its slot reads released for a frame, then takes the next finger,
    // while the second finger stays in slot 1.
    touch.FingerUp(7, {100, 100});
    // Finger 11 lands in the frame in which finger 7 lifts. Slot 0 must still show the release
    // then, so the new finger gets slot 2.
    touch.FingerDown(11, {50, 60});
    Step();
    EXPECT_FALSE(touch.TouchAt(0).press);
    EXPECT_EQ(touch.SlotOf(11), 2);
    touch.FingerUp(11, {50, 60});
    Step();
    // Slots 0 and 2 are both free by now, and the lower one is taken.
    touch.FingerDown(12, {70, 80});
    Step();
    EXPECT_EQ(touch.SlotOf(12), 0);
    EXPECT_EQ(touch.SlotOf(9), 1);
    EXPECT_TRUE(touch.TouchAt(0).press);
    EXPECT_EQ(touch0.ReadValue<glm::vec2>(), glm::vec2(70, 80));
    EXPECT_EQ(touch1Delta.ReadValue<glm::vec2>(), glm::vec2(0));  // finger 9 did not move
}

TEST_F(InputFixture, PrimaryTouchStaysWithTheFirstFingerUntilAllAreLifted) {
    touch.FingerDown(1, {10, 10});
    Step();
    touch.FingerDown(2, {20, 20});
    Step();
    // A second finger does not take the primary touch over.
    EXPECT_EQ(touch.PrimarySlot(), 0);
    touch.FingerUp(1, {10, 10});
    // The first step shows the release and the second frees the slot, so only then is the primary
    // touch gone. Finger 2 is still down but does not inherit it.
    Steps(2);
    EXPECT_EQ(touch.PrimarySlot(), -1);
    touch.FingerDown(3, {30, 30});  // finger 2 is still held: no new primary touch
    Step();
    EXPECT_EQ(touch.PrimarySlot(), -1);
    touch.FingerUp(2, {20, 20});
    touch.FingerUp(3, {30, 30});
    // Both fingers need their release frame and the one after it before finger 4 can start a new
    // primary touch in slot 0.
    Steps(2);
    touch.FingerDown(4, {40, 40});
    Step();
    EXPECT_EQ(touch.PrimarySlot(), 0);
    EXPECT_EQ(touch.PrimaryTouch().position, glm::vec2(40, 40));
}

TEST_F(InputFixture, AShortStillTouchIsATap) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    InputAction& fire = *asset->FindAction("Player/Fire", true);
    int fired = 0;
    fire.OnPerformed().Add([&](const InputActionContext&) { ++fired; });
    // The finger always lands at (100, 100). Lifting at (104, 106) is about 7.2 away and still a
    // tap; (140, 100) is 40 away and is not. The last case does not move and fails on time alone.
    struct Case {
        glm::vec2 liftAt;
        int framesHeld;
        bool tap;
    } cases[] = {
        {{100, 100}, 1, true},    // quick and still
        {{104, 106}, 2, true},    // within the radius
        {{140, 100}, 1, false},   // moved too far
        {{100, 100}, 30, false},  // held too long
    };
    for (const auto& c : cases) {
        fired = 0;
        touch.FingerDown(5, {100, 100});
        Steps(c.framesHeld);
        touch.FingerUp(5, c.liftAt);
        Step();
        // The tap flag is read in the frame of the lift, while slot 0 still holds the finger.
        EXPECT_EQ(touch.TouchAt(0).tap, c.tap);
        // These frames let the tap end and free slot 0, which the next case reads again. They also
        // show that one tap fires once and not on every frame.
        Steps(2);
        EXPECT_EQ(fired, c.tap ? 1 : 0);
    }
}

TEST_F(InputFixture, DisconnectingAGamepadReleasesItsControls) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    Gamepad& pad = ConnectedGamepad();
    pad.SetButton(GamepadButton::South, true);
    pad.SetStick(GamepadStick::Left, {0, 1});
    Step();
    EXPECT_TRUE(asset->FindAction("Jump")->IsPressed());
    // The button and stick are never released by hand, so the disconnect alone has to let both
    // actions go.
    pad.SetConnected(false);
    pad.SetStick(GamepadStick::Left, {1, 0});  // ignored while disconnected
    Step();
    EXPECT_FALSE(asset->FindAction("Jump")->IsPressed());
    EXPECT_EQ(asset->FindAction("Move")->ReadValue<glm::vec2>(), glm::vec2(0));
    pad.SetConnected(true);
    Step();
    // Reconnecting starts from a cleared state: the South press from before the disconnect must
    // not come back.
    EXPECT_FALSE(pad.IsPressed(GamepadButton::South));
}

TEST_F(InputFixture, ACaptureReleasesWhatWasHeldAndAKeyStillDownAfterItActsOnlyOncePressedAgain) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    Gamepad& pad = ConnectedGamepad();
    InputAction* move = asset->FindAction("Player/Move", true);
    InputAction* submit = asset->FindAction("UI/Submit", true);
    int submits = 0;
    submit->OnPerformed().Add([&](const InputActionContext&) { ++submits; });
    // The stick stays deflected through the whole test, so Move ends below because of the capture
    // and not because of the stick.
    pad.SetStick(GamepadStick::Left, {0, 1});
    Step();
    ASSERT_TRUE(move->InProgress());

    devices.Capture();
    devices.Capture();  // counted: two panels open
    Step();
    EXPECT_FALSE(move->InProgress());
    keyboard.SetKey(Key::Enter, true);  // the key that closes the panel
    Step();
    EXPECT_EQ(submits, 0);
    // Capture was called twice, so the first Release only lowers the count.
    devices.Release();
    Step();
    EXPECT_EQ(submits, 0) << "still captured by the other panel";
    EXPECT_TRUE(devices.Captured());
    devices.Release();
    Step();
    // The second frame catches a press that would arrive one frame late. Enter is still down here,
    // and a control held over the last Release has to go up before it counts again.
    Step();
    EXPECT_EQ(submits, 0) << "the Enter held over the release reached the game";
    keyboard.SetKey(Key::Enter, false);
    Step();
    keyboard.SetKey(Key::Enter, true);
    Step();
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(keyboard.IsPressed(Key::Enter));  // the devices themselves were never held back
}

TEST_F(InputFixture, SecondGamepadDrivesTheSameBindings) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    // The first pad is connected but idle. It must not hide the second one from the bindings,
    // which name no particular pad.
    ConnectedGamepad(0);
    ConnectedGamepad(1).SetButton(GamepadButton::South, true);
    Step();
    EXPECT_TRUE(asset->FindAction("Jump")->IsPressed());
}

TEST_F(InputFixture, LastUsedDeviceFollowsRealUseInOrder) {
    std::vector<std::string> used;
    auto sub = devices.OnDeviceUsed().Subscribe([&](InputDevice& d) { used.emplace_back(d.Layout()); });
    Gamepad& pad = ConnectedGamepad();
    // Connecting a pad does not count as using it.
    EXPECT_EQ(devices.LastUsedDevice(), nullptr);
    pad.SetButton(GamepadButton::North, true);
    keyboard.SetKey(Key::Q, true);
    Step();
    // Both devices are used within one frame; they are reported in the order of the calls above,
    // and the later one is the last used device.
    EXPECT_EQ(used, (std::vector<std::string>{"Gamepad", "Keyboard"}));
    EXPECT_EQ(devices.LastUsedDevice(), &keyboard);

    used.clear();
    pad.SetStick(GamepadStick::Right, {0.05f, 0.05f});  // resting drift is no use
    keyboard.SetKey(Key::Q, false);                     // nor is a release
    Step();
    EXPECT_TRUE(used.empty());
    mouse.AddDelta({0, 1});
    pad.SetTrigger(GamepadTrigger::Left, 0.5f);
    Step();
    EXPECT_EQ(devices.LastUsedDevice(), &pad);
    EXPECT_EQ(used, (std::vector<std::string>{"Mouse", "Gamepad"}));
}

TEST_F(InputFixture, MouseDeltaComesWithoutPositionAndNonFiniteInputReadsZero) {
    mouse.SetPosition({10, 10});
    Step();
    mouse.AddDelta({3, 4});  // the cursor is locked: motion without a position change
    // Each component is checked by itself: the NaN adds 0 to x while the 1 still counts for y, so
    // the sum is (3 + 0, 4 + 1) = (3, 5).
    mouse.AddDelta({std::nanf(""), 1});
    Step();
    EXPECT_EQ(mouse.Delta(), glm::vec2(3, 5));
    EXPECT_EQ(mouse.Position(), glm::vec2(10, 10));
    // A delta belongs to one frame; without new motion it falls back to zero.
    Step();
    EXPECT_EQ(mouse.Delta(), glm::vec2(0));
}

// The asset is declared outside both blocks on purpose, so that each world is destroyed before it.
TEST(InputDevicesLifetime, DevicesGoWithTheirWorldAndAssetsOutliveThem) {
    std::shared_ptr<InputActionAsset> asset = InputActionAsset::FromJson(input_testing::PlayerControlsText());
    {
        World world(std::make_shared<FakeClock>());
        InputDevices& devices = InputDevices::Of(world);
        EXPECT_EQ(&InputDevices::Of(world), &devices);
        asset->Enable();
        EXPECT_EQ(asset->Devices(), &devices);
        world.Frame();
    }
    // The link must read null once the world is gone instead of pointing at destroyed devices.
    EXPECT_EQ(asset->Devices(), nullptr);
    // The asset is still enabled from the first world. Disabling must work without devices, and
    // the next Enable then starts from a disabled asset.
    asset->Disable();
    {
        World other(std::make_shared<FakeClock>());
        asset->Enable();  // takes the devices of the world that is current now
        EXPECT_EQ(asset->Devices(), &InputDevices::Of(other));
    }
}

}  // namespace

namespace {

TEST(InputDevicesLifetime, AnAssetEnabledWithoutAWorldSaysSoOnce) {
    auto asset = InputActionAsset::FromJson(input_testing::PlayerControlsText());
    LogCapture log;
    asset->Enable();
    // The second call finds no world either and must not repeat the warning.
    asset->Enable();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(asset->Devices(), nullptr);
}

}  // namespace
