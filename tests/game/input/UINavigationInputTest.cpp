// The UI map of the input description moves and presses the event system's selection: a gamepad's
// stick and d-pad, its south button, the keyboard's arrows and Enter, only while the cursor is free.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiFixture.h"
#include "game/input/UINavigationInput.h"

namespace {

class UINavigationInputTest : public testing_support::UiFixture {
protected:
    std::shared_ptr<engine::FakeApplicationServices> platform =
        std::make_shared<engine::FakeApplicationServices>();
    engine::ScopedApplicationServices scopedPlatform{platform};
    engine::InputDevices& devices = engine::InputDevices::Of(*world);
    engine::Gamepad& pad = devices.GetGamepad();
    engine::EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<std::string> clicks;

    UINavigationInputTest() {
        events->GetEntity().AddComponent<UINavigationInput>();
        pad.SetConnected(true);
        for (const auto& [name, x] : {std::pair{"L", 100.0f}, {"M", 400.0f}, {"R", 700.0f}}) {
            const std::string n = name;
            MakeButton(canvas->GetEntity(), {x, 500}, {200, 100}, name)->onClick.AddListener([this, n] {
                clicks.push_back(n);
            });
        }
        Step();
    }
    std::string SelectedName() const {
        const engine::Selectable* s = events->Selected();
        return s ? s->Name() : "none";
    }
    // Holds the left stick for `seconds` and says how many times the selection moved right.
    int HoldRight(double seconds) {
        pad.SetStick(engine::GamepadStick::Left, {1, 0});
        int steps = 0;
        std::string at = SelectedName();
        for (double t = 0; t < seconds - 1e-9; t += 0.01) {
            Step(0.01);
            if (SelectedName() != at) ++steps, at = SelectedName();
        }
        return steps;
    }
    void Release() {
        pad.SetStick(engine::GamepadStick::Left, {0, 0});
        Step();
    }
    void PressSouth(int frames = 1) {
        pad.SetButton(engine::GamepadButton::South, true);
        Steps(frames);
        pad.SetButton(engine::GamepadButton::South, false);
        Step();
    }
};

TEST_F(UINavigationInputTest, TheStickStepsOnceThenRepeatsWhileHeldAndTheSouthButtonPressesOncePerPress) {
    PressSouth();  // nothing selected: selects only
    EXPECT_EQ(SelectedName(), "L");
    EXPECT_TRUE(clicks.empty());

    // One step at once; the next after the repeat delay, then one per interval (here none is left
    // after the second, since R is the last).
    EXPECT_EQ(HoldRight(0.45), 1);
    EXPECT_EQ(SelectedName(), "M");
    EXPECT_EQ(HoldRight(0.1), 1);
    EXPECT_EQ(SelectedName(), "R");
    Release();

    // The d-pad steps too, once per push.
    for (int i = 0; i < 2; ++i) {
        pad.SetButton(engine::GamepadButton::DpadLeft, true);
        Steps(3);
        pad.SetButton(engine::GamepadButton::DpadLeft, false);
        Step();
    }
    EXPECT_EQ(SelectedName(), "L");

    PressSouth(20);  // held for a third of a second: still one press
    PressSouth();
    EXPECT_EQ(clicks, (std::vector<std::string>{"L", "L"}));
}

TEST_F(UINavigationInputTest, TheRepeatKeepsItsPaceAtTimeScaleZero) {
    // Panels pause the game: the repeat runs on real time.
    for (const char* name : {"S", "T", "U", "V"})
        MakeButton(canvas->GetEntity(), {1000.0f + 180.0f * static_cast<float>(name[0] - 'S'), 500},
                   {150, 100}, name);
    world->SetTimeScale(0.0f);
    events->SetSelected(nullptr);
    PressSouth();
    // Selected L; 1 + one after 0.5 s + one every 0.15 s: 4 steps within 0.95 s.
    EXPECT_EQ(HoldRight(0.95), 4);
}

TEST_F(UINavigationInputTest, NothingMovesWhileTheCursorIsLockedOrATextFieldHasTheFocus) {
    PressSouth();
    ASSERT_EQ(SelectedName(), "L");

    // In a match the stick walks and the south button jumps: the UI takes neither.
    platform->SetCursorLocked(true);
    EXPECT_EQ(HoldRight(1.0), 0);
    PressSouth();
    EXPECT_TRUE(clicks.empty());
    // A panel frees the cursor while the stick is still held: the held push does not repeat there.
    platform->SetCursorLocked(false);
    EXPECT_EQ(HoldRight(1.0), 0);
    Release();
    EXPECT_EQ(HoldRight(0.1), 1);
    Release();

    // The keyboard's arrows and Enter are bound too, and only while the cursor is free.
    engine::Keyboard& keyboard = devices.GetKeyboard();
    keyboard.SetKey(engine::Key::LeftArrow, true);
    Step();
    keyboard.SetKey(engine::Key::LeftArrow, false);
    Step();
    EXPECT_EQ(SelectedName(), "L");
    keyboard.SetKey(engine::Key::Enter, true);
    Step();
    keyboard.SetKey(engine::Key::Enter, false);
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"L"});

    // A text field's typing uses the same keys.
    engine::Entity& field = MakeRect(canvas->GetEntity(), {100, 800}, {400, 80}, "Field")->GetEntity();
    field.AddComponent<engine::Image>();
    auto* input = field.AddComponent<engine::TextInput>();
    engine::Entity& text = MakeRect(field, {0, 0}, {400, 80}, "Text")->GetEntity();
    input->SetTextComponent(text.AddComponent<engine::Label>());
    events->SetFocus(input);
    ASSERT_TRUE(events->WantsTextInput());
    keyboard.SetKey(engine::Key::D, true);
    Step();
    keyboard.SetKey(engine::Key::D, false);
    keyboard.SetKey(engine::Key::Enter, true);
    Step();
    keyboard.SetKey(engine::Key::Enter, false);
    Step();
    EXPECT_EQ(SelectedName(), "L");
    EXPECT_EQ(clicks, std::vector<std::string>{"L"});
}

TEST_F(UINavigationInputTest, AClickAndTheSouthButtonsSubmitRunAtTheSamePointOfTheFrame) {
    PressSouth();  // selects L
    ASSERT_EQ(SelectedName(), "L");
    std::vector<std::string> order;
    world->AddSystem(engine::Phase::BeginFrame, [&] { order.push_back("begin system"); });
    world->AddSystem(engine::Phase::FixedStep, [&] { order.push_back("fixed step"); });
    for (const char* name : {"L", "R"})
        canvas->GetEntity()
            .Transform()
            .Find(name)
            ->GetEntity()
            .GetComponent<engine::Button>()
            ->onClick.AddListener([&order, name] { order.push_back(name); });
    // In one frame: a click on R with the mouse, and the south button pressing the selection.
    devices.FeedPointer(
        {engine::PointerInput::Kind::Down, engine::PointerEventData::kMousePointerId, {800, 550}});
    devices.FeedPointer(
        {engine::PointerInput::Kind::Up, engine::PointerEventData::kMousePointerId, {800, 550}});
    pad.SetButton(engine::GamepadButton::South, true);
    EXPECT_TRUE(order.empty());
    Step(0.02);
    // Both in the devices' pass, before any later system of the frame: the click first, so its
    // press has selected R by the time the south button submits.
    EXPECT_EQ(order, (std::vector<std::string>{"R", "R", "begin system", "fixed step"}));
}

}  // namespace
