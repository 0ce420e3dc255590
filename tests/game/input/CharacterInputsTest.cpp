// Every kind of device reaches the character's input holder: keyboard, mouse and gamepad through
// the player-input component and the game's input description, touch through the on-screen
// controls of the HUD's panel.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Image.h"
#include "game/input/CharacterInputs.h"
#include "game/input/FixedJoystick.h"
#include "game/input/PlayerControls.h"
#include "game/input/UIVirtualButton.h"
#include "game/input/VirtualButtonsContainer.h"

namespace {

// Feeds simulated devices and on-screen controls into one CharacterInputs component and checks the
// values that gameplay code would read from it. Keyboard, mouse and gamepad go through
// PlayerInput, which is set up from the embedded description. Touch goes through the event system
// to a joystick and buttons, whose callbacks call the component's input methods. Device changes
// are read after a Step, while button presses on the canvas arrive at once.
class CharacterInputsTest : public input_testing::ControlsFixture {
protected:
    CharacterInputs* inputs = nullptr;

    void SetUp() override {
        // Has to come first: the start-up loads a scene, which would take a character made earlier
        // with it.
        Start(false);
        engine::Entity* character = world->CreateEntity("Character");
        character->AddComponent<engine::PlayerInput>()->Construct(
            engine::InputActionAsset::FromJson(std::string(PlayerControls::Json())));
        inputs = character->AddComponent<CharacterInputs>();
        Step();
    }

    UIVirtualButton* MakeButton(glm::vec2 at, const char* name) {
        engine::RectTransform* rect = MakeCentred(canvas->GetEntity(), at, {100, 100}, name);
        rect->GetEntity().AddComponent<engine::Image>();
        return rect->GetEntity().AddComponent<UIVirtualButton>();
    }
};

TEST_F(CharacterInputsTest, KeyboardMouseAndGamepadFillTheHolder) {
    engine::Keyboard& keyboard = devices.GetKeyboard();
    keyboard.SetKey(engine::Key::W, true);
    keyboard.SetKey(engine::Key::D, true);
    devices.GetMouse().AddDelta({6, -4});
    Step();
    // The bound of 0.5 holds whether a diagonal is reported as (1, 1) or scaled to unit length,
    // about (0.71, 0.71).
    EXPECT_GT(inputs->move.x, 0.5f);
    EXPECT_GT(inputs->move.y, 0.5f);
    EXPECT_NE(inputs->look, glm::vec2(0.0f));
    keyboard.SetKey(engine::Key::Space, true);
    keyboard.SetKey(engine::Key::Escape, true);
    Step();
    EXPECT_TRUE(inputs->jump);
    EXPECT_TRUE(inputs->pause);
    keyboard.SetKey(engine::Key::W, false);
    keyboard.SetKey(engine::Key::D, false);
    Step();
    EXPECT_EQ(inputs->move, glm::vec2(0.0f));
    EXPECT_EQ(inputs->look, glm::vec2(0.0f));  // a look delta lasts one frame

    // Cleared by hand because Space has already set it; otherwise the gamepad check at the end
    // would pass without the gamepad.
    inputs->jump = false;
    engine::Gamepad& pad = devices.GetGamepad();
    pad.SetConnected(true);
    pad.SetStick(engine::GamepadStick::Left, {0, -0.95f});
    Step();
    EXPECT_LT(inputs->move.y, -0.5f);
    pad.SetButton(engine::GamepadButton::South, true);
    Step();
    EXPECT_TRUE(inputs->jump);
}

TEST_F(CharacterInputsTest, TouchReachesItThroughTheOnScreenControls) {
    engine::Entity* panel = world->CreateEntity("Virtual Buttons", &canvas->GetEntity());
    auto* container = panel->AddComponent<VirtualButtonsContainer>();
    container->jumpButton = MakeButton({1700, 200}, "Jump");
    container->pauseButton = MakeButton({1800, 1000}, "Pause");
    engine::RectTransform* area = MakeRect(canvas->GetEntity(), {100, 100}, {400, 400}, "Joystick");
    area->GetEntity().AddComponent<engine::Image>();
    auto* stick = area->GetEntity().AddComponent<FixedJoystick>();
    // The area's corner is at (100, 100), so this centre lies at (300, 300) on screen, with a
    // radius of 100.
    stick->background = MakeCentred(area->GetEntity(), {200, 200}, {200, 200}, "Background");
    stick->handle = MakeRect(stick->background->GetEntity(), {0, 0}, {80, 80}, "Handle");
    container->joystick = stick;
    // A local copy of the pointer lets the callbacks capture the component itself instead of the
    // test fixture.
    CharacterInputs* holder = inputs;
    container->Construct(
        *inputs, [holder](glm::vec2 v) { holder->MoveInput(v); },
        [holder](glm::vec2 v) { holder->LookInput(v); }, [holder](bool b) { holder->JumpInput(b); },
        [holder](bool b) { holder->PauseInput(b); });
    Step();

    events->PointerDown(0, {300, 300});
    events->PointerMove(0, {300, 400});  // a whole radius up
    Step();
    EXPECT_NEAR(inputs->move.y, 1.0f, 1e-4f);
    // Other pointer ids are used for the buttons because pointer 0 is still holding the stick. No
    // Step is needed between a press and its check.
    events->PointerDown(1, {1700, 200});
    EXPECT_TRUE(inputs->jump);
    events->PointerUp(1, {1700, 200});
    EXPECT_FALSE(inputs->jump);
    events->PointerDown(2, {1800, 1000});
    EXPECT_TRUE(inputs->pause);
    events->PointerUp(0, {300, 400});
    Step();
    EXPECT_EQ(inputs->move, glm::vec2(0.0f));
}

}  // namespace

namespace {
// The pad is connected and pressed within the same frame. The one step that first sees it must
// therefore both take up the gamepad and deliver the button; no earlier step has prepared it.
TEST_F(CharacterInputsTest, TheFirstPressOnAGamepadIsNotLostToTheSchemeSwitch) {
    engine::Gamepad& pad = devices.GetGamepad();
    pad.SetConnected(true);
    pad.SetButton(engine::GamepadButton::South, true);
    Step();
    EXPECT_TRUE(inputs->jump);
}
}  // namespace
