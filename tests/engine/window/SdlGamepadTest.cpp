// Gamepads through SDL's controller mapping, hot-plugged, with SDL's virtual controllers standing in
// for real ones: a pad takes the lowest free index and keeps it, sticks arrive with y up, a button
// by its place, and a pad pulled out mid-press leaves nothing held.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputDevices.h"
#include "engine/window/SdlInput.h"
#include "support/WorldFixture.h"

namespace {

class SdlGamepadTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual pads of this test
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no game controllers: " << SDL_GetError();
        Pump();
    }
    void TearDown() override {
        input.CloseControllers(*world);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Attaches a virtual pad with every standard button and axis; returns its joystick instance id.
    SDL_JoystickID Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        Pump();
        return id;
    }
    void Detach(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        Pump();
    }
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Handle(e, *world);
        Step();
    }
    engine::Gamepad& Pad(int index) { return engine::InputDevices::Of(*world).GetGamepad(index); }

    engine::SdlInput input;
};

TEST_F(SdlGamepadTest, PadsArePluggedInAndOutKeepingTheirIndexAndReportTheirControls) {
    const SDL_JoystickID first = Attach();
    ASSERT_TRUE(Pad(0).Connected()) << "the virtual pad did not arrive as a game controller";
    const SDL_JoystickID second = Attach();
    EXPECT_TRUE(Pad(1).Connected());

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(first);
    ASSERT_TRUE(joystick);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_NEAR(Pad(0).Stick(engine::GamepadStick::Left).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pad(0).Stick(engine::GamepadStick::Left).y, 1.0f, 1e-3f);
    EXPECT_NEAR(Pad(0).Trigger(engine::GamepadTrigger::Right), 1.0f, 1e-3f);
    EXPECT_TRUE(Pad(0).IsPressed(engine::GamepadButton::South));
    EXPECT_FALSE(Pad(1).IsPressed(engine::GamepadButton::South));

    // Pulled out while held: nothing stays pressed; the other pad keeps its index.
    Detach(first);
    EXPECT_FALSE(Pad(0).Connected());
    EXPECT_FALSE(Pad(0).IsPressed(engine::GamepadButton::South));
    EXPECT_TRUE(Pad(1).Connected());
    // The next pad takes the free index 0.
    Attach();
    EXPECT_TRUE(Pad(0).Connected());
    EXPECT_NEAR(Pad(0).Stick(engine::GamepadStick::Left).x, 0.0f, 1e-3f);
    Detach(second);
    EXPECT_FALSE(Pad(1).Connected());
}

}  // namespace
