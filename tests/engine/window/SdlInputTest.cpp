// SDL events into the devices and the UI, without a display: keys by their place, the mouse's
// position flipped to y up and scaled to the drawable, its relative motion while the cursor is
// locked, clicks on buttons through the event system in the next frame's input, fingers in stable slots as
// pointers, and SDL's copies of touches as mouse events (and back) skipped so nothing is pressed twice.
#include <gtest/gtest.h>

#include "engine/input/InputDevices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "engine/window/SdlInput.h"

using engine::Key;

namespace {

SDL_Event KeyEvent(SDL_Scancode code, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event Button(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public testing_support::UiFixture {
protected:
    SdlInputTest() {
        // A 960x540 window on a 1920x1080 drawable (a high-density display).
        input.SetSizes({960, 540}, {1920, 1080});
        canvas = MakeCanvas();
        events = MakeEventSystem();
        button = MakeButton(canvas->GetEntity(), {0, 0}, {200, 100});  // the lower-left corner
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }
    engine::InputDevices& Devices() { return engine::InputDevices::Of(*world); }

    engine::SdlInput input;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(SdlInputTest, KeysAreMappedByTheirPlace) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    for (const Case& c : {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_SPACE, Key::Space},
                          Case{SDL_SCANCODE_ESCAPE, Key::Escape}, Case{SDL_SCANCODE_0, Key::Digit0},
                          Case{SDL_SCANCODE_1, Key::Digit1}, Case{SDL_SCANCODE_F12, Key::F12},
                          Case{SDL_SCANCODE_LSHIFT, Key::LeftShift}, Case{SDL_SCANCODE_UP, Key::UpArrow}}) {
        EXPECT_EQ(engine::KeyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
    }
    EXPECT_FALSE(engine::KeyFromScancode(SDL_SCANCODE_PRINTSCREEN));

    input.Handle(KeyEvent(SDL_SCANCODE_W, true), *world);
    Step();
    EXPECT_TRUE(Devices().GetKeyboard().IsPressed(Key::W));
    input.Handle(KeyEvent(SDL_SCANCODE_W, false), *world);
    input.Handle(KeyEvent(SDL_SCANCODE_W, true, 1), *world);  // a repeat after the release is no press
    Step();
    Step();
    EXPECT_FALSE(Devices().GetKeyboard().IsPressed(Key::W));
}

TEST_F(SdlInputTest, TheMouseIsInScreenPixelsWithYUpAndClicksButtons) {
    input.Handle(Motion(50, 500, 4, -3), *world);  // window points: near the lower-left corner
    Step();
    const engine::Mouse& mouse = Devices().GetMouse();
    EXPECT_EQ(mouse.Position(), glm::vec2(100, 80));
    EXPECT_EQ(mouse.Delta(), glm::vec2(8, 6));

    input.Handle(Button(50, 500, true), *world);
    input.Handle(Button(50, 500, false), *world);
    EXPECT_EQ(clicks, 0);  // the click comes with the next frame's input
    Step();
    EXPECT_EQ(clicks, 1);
    input.Handle(Button(50, 500, true, SDL_BUTTON_RIGHT), *world);  // other buttons press no UI
    input.Handle(Button(50, 500, false, SDL_BUTTON_RIGHT), *world);
    Step();
    EXPECT_EQ(clicks, 1);
    input.Handle(Button(50, 500, true), *world);
    input.Handle(Motion(900, 20, 850, -480), *world);  // released far away: no click
    input.Handle(Button(900, 20, false), *world);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, ALockedCursorOnlyTurnsAndPressesNoUi) {
    input.Handle(Motion(50, 500, 0, 0), *world);
    input.SetCursorLocked(true);
    input.Handle(Motion(50, 500, 10, 5), *world);
    input.Handle(Motion(50, 500, 10, 5), *world);
    input.Handle(Button(50, 500, true), *world);
    input.Handle(Button(50, 500, false), *world);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Devices().GetMouse().Delta(), glm::vec2(40, -20));
    EXPECT_EQ(Devices().GetMouse().Position(), glm::vec2(100, 80));
    EXPECT_TRUE(Devices().GetMouse().IsPressed(engine::MouseButton::Left));  // the game still sees the button

    // A press made while free and released while locked still ends: nothing stays held.
    input.SetCursorLocked(false);
    input.Handle(Button(50, 500, true), *world);
    input.SetCursorLocked(true);
    input.Handle(Button(50, 500, false), *world);
    Step();
    EXPECT_FALSE(events->IsPointerDown(engine::PointerEventData::kMousePointerId));
}

TEST_F(SdlInputTest, FingersTakeSlotsAndPressAsTheirOwnPointers) {
    // Finger 7 over the button (normalised window coordinates, y down), finger 3 elsewhere.
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.05f, 0.95f), *world);
    input.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), *world);
    Step();
    EXPECT_TRUE(events->IsPointerDown(0));
    EXPECT_TRUE(events->IsPointerDown(1));
    const engine::Touchscreen& touch = Devices().GetTouchscreen();
    EXPECT_EQ(touch.SlotOf(7), 0);
    EXPECT_EQ(touch.SlotOf(3), 1);
    EXPECT_NEAR(touch.TouchAt(0).position.x, 96.0f, 0.01f);
    EXPECT_NEAR(touch.TouchAt(0).position.y, 54.0f, 0.01f);
    input.Handle(Finger(SDL_FINGERUP, 7, 0.05f, 0.95f), *world);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->IsPointerDown(0));
    EXPECT_TRUE(events->IsPointerDown(1));

    // SDL's mouse copy of a touch, and its touch copy of the mouse, are skipped.
    input.Handle(Button(50, 500, true, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), *world);
    input.Handle(Button(50, 500, false, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), *world);
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.05f, 0.95f, SDL_MOUSE_TOUCHID), *world);
    input.Handle(Finger(SDL_FINGERUP, 9, 0.05f, 0.95f, SDL_MOUSE_TOUCHID), *world);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, WithMouseAsTouchTheMousePlaysAFinger) {
    engine::SdlInput phone(true);
    phone.SetSizes({960, 540}, {1920, 1080});
    phone.Handle(Button(50, 500, true), *world);
    Step();
    EXPECT_TRUE(events->IsPointerDown(0));
    EXPECT_FALSE(events->IsPointerDown(engine::PointerEventData::kMousePointerId));
    const engine::Touchscreen& touch = Devices().GetTouchscreen();
    EXPECT_TRUE(touch.TouchAt(0).press);
    EXPECT_EQ(touch.TouchAt(0).position, glm::vec2(100, 80));
    phone.Handle(Button(50, 500, false), *world);
    Step();
    EXPECT_FALSE(events->IsPointerDown(0));
    EXPECT_EQ(clicks, 1);
}

TEST(SdlInputMappingTest, ControllerButtonsFollowTheirPlaceOnThePad) {
    EXPECT_EQ(engine::GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), engine::GamepadButton::South);
    EXPECT_EQ(engine::GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), engine::GamepadButton::North);
    EXPECT_EQ(engine::GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_START), engine::GamepadButton::Start);
    EXPECT_EQ(engine::GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), engine::GamepadButton::DpadLeft);
    EXPECT_FALSE(engine::GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE));
    EXPECT_EQ(engine::MouseButtonFromSdl(SDL_BUTTON_X2), engine::MouseButton::Forward);
}

}  // namespace
