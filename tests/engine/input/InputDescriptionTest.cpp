// Reading descriptions: what is reported, what binds to nothing, composites, processors, groups.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using input_testing::Action;
using input_testing::Binding;
using input_testing::InputFixture;
using input_testing::OneMap;

namespace {

// Reads the shipped content file, so an edit there that makes the reader complain fails here.
TEST(InputDescription, TheGameDescriptionReadsWithoutComplaint) {
    LogCapture log;
    auto asset = InputActionAsset::FromJson(input_testing::PlayerControlsText());
    EXPECT_EQ(asset->Name(), "PlayerControls");
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST(InputDescription, BrokenTextThrowsAndIsLogged) {
    // The cases run from text that is not complete JSON to JSON that parses but has no usable
    // "maps" array. Both kinds must end in the same exception type, with one error logged for each
    // text.
    for (const char* text : {"", "{\"name\":\"X\",", "[1,2]", "{\"name\":\"X\"}", "{\"maps\":{}}"}) {
        LogCapture log;
        EXPECT_THROW(InputActionAsset::FromJson(text), InputDescriptionError) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
    }
}

// Binding to nothing and deserving a warning are separate results. "<Pen>/tip" gives no controls
// and no warning, "<Keybaord>/w" gives no controls and one warning, and "<Gamepad>/leftStick/x"
// gives controls.
TEST(InputDescription, PathsOfAbsentDevicesBindQuietlyAndUnknownOnesWarnOnce) {
    struct Case {
        const char* path;
        const char* expected;
        bool warns;
        bool binds;
    } cases[] = {
        {"<Pen>/tip", "Button", false, false},
        {"<XRController>/{PrimaryAction}", "Button", false, false},
        {"<Joystick>/stick/up", "Button", false, false},
        {"<Keyboard>/notAKey", "Button", true, false},
        {"<Keybaord>/w", "Button", true, false},
        {"Keyboard/w", "Button", true, false},
        {"<Gamepad>/leftStick/sideways", "Button", true, false},
        {"<Touchscreen>/touch10/press", "Button", true, false},
        {"<Gamepad>{LeftHand}/buttonSouth", "Button", true, false},
        {"<Keyboard>/space", "Vector2", true, false},  // a button cannot drive a vector action
        {"<Gamepad>/leftStick/x", "Axis", false, true},
        {"<Touchscreen>/touch*/delta/y", "Axis", false, true},
        {"<Mouse>/scroll/up", "Axis", false, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // No World exists in this test, so the controls come from the path text alone. A gamepad
        // path binds although no gamepad is connected.
        auto asset =
            InputActionAsset::FromJson(OneMap(Action("A", "Value", c.expected), Binding("A", c.path)));
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0) << c.path;
        // The warning has to quote the path, so that a designer can find the faulty binding in a
        // large description.
        if (c.warns) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.path)) << c.path;
        }
        EXPECT_EQ(!asset->FindActionMap("M")->Bindings()[0].controls.empty(), c.binds) << c.path;
    }
}

TEST(InputDescription, UnsupportedItemsAreReportedOnceEach) {
    LogCapture log;
    // Both entries are named A, so the second one is reported as a duplicate while the first is
    // reported for its type.
    const std::string actions = Action("A", "Sideways", "Vector2") + "," + Action("A", "Value", "Vector2");
    // Order matters in this list: a part belongs to the composite before it. Thus "up" goes with
    // the 3DVector and "forward" with the 2DVector.
    std::string bindings = Binding("A", "<Gamepad>/leftStick", "", "Wobble,ScaleVector2(x=2,z=3)") + "," +
                           Binding("Nope", "<Keyboard>/w") + "," +
                           Binding("A", "3DVector", "", "", "c", true) + "," +
                           Binding("A", "<Keyboard>/w", "", "", "up", false, true) + "," +
                           Binding("A", "2DVector", "", "", "c", true) + "," +
                           Binding("A", "<Keyboard>/w", "", "", "forward", false, true);
    auto asset = InputActionAsset::FromJson(OneMap(actions, bindings));
    for (const char* fragment :
         {"unknown type 'Sideways'", "second action of this name", "unknown processor 'Wobble'",
          "no parameter 'z'", "not in the map", "unknown composite", "no part 'forward'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, fragment)) << fragment;
    // One warning for the composite left out; its part goes with it silently.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    // The duplicate leaves a single action, and it reads as Value in spite of the unknown type in
    // the first entry.
    EXPECT_EQ(asset->FindActionMap("M")->Actions().size(), 1u);
    EXPECT_EQ(asset->FindAction("A")->Type(), InputActionType::Value);
}

TEST_F(InputFixture, CompositeModesCombinePartsAsTheirNumberSays) {
    // These parts serve all the cases. Two are keys, which are fully on or off, and one is a
    // trigger held at 0.3, which tells the digital modes from the analog one.
    const std::string parts = Binding("A", "<Keyboard>/w", "", "", "up", false, true) + "," +
                              Binding("A", "<Keyboard>/d", "", "", "right", false, true) + "," +
                              Binding("A", "<Gamepad>/rightTrigger", "", "", "left", false, true);
    // Up and right are held at 1 and left at 0.3. Mode 0, also the default, does not count the
    // weak trigger and scales (1, 1) to length one, so both are 0.7071. Mode 1 leaves (1, 1) as it
    // is. Mode 2 subtracts the trigger: x = 1 - 0.3 = 0.7.
    struct Case {
        const char* composite;
        glm::vec2 expected;
    } cases[] = {
        {"2DVector", {0.70710677f, 0.70710677f}},
        {"2DVector(mode=0)", {0.70710677f, 0.70710677f}},
        {"2DVector(mode=1)", {1, 1}},
        {"2DVector(mode=2)", {0.7f, 1}},  // analog: the trigger's 0.3 to the left counts as it is
    };
    Gamepad& pad = ConnectedGamepad();
    for (const auto& c : cases) {
        // The initial state check is on because keys and trigger stay held from one case to the
        // next. A later asset is enabled on controls that no longer change and must still take up
        // their state.
        auto asset =
            InputActionAsset::FromJson(OneMap(Action("A", "Value", "Vector2", true),
                                              Binding("A", c.composite, "", "", "c", true) + "," + parts));
        asset->Enable();
        keyboard.SetKey(Key::W, true);
        keyboard.SetKey(Key::D, true);
        pad.SetTrigger(GamepadTrigger::Right, 0.3f);
        Step();
        const glm::vec2 v = asset->FindAction("A")->ReadValue<glm::vec2>();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.composite;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.composite;
    }
}

TEST_F(InputFixture, ProcessorsApplyInOrderWithTheirParameters) {
    // With min 0.2 and max 0.6 a stick at 0.4 reads (0.4 - 0.2) / (0.6 - 0.2) = 0.5, and 0.19 lies
    // below min and reads zero. The last two cases differ in order only: the default deadzone
    // turns 0.525 into 0.5 and scaling makes 5, while scaling first gives 5.25, which the deadzone
    // limits to 1.
    struct Case {
        const char* processors;
        glm::vec2 stick;
        glm::vec2 expected;
    } cases[] = {
        {"InvertVector2", {0.5f, 0.25f}, {-0.5f, -0.25f}},
        {"InvertVector2(invertY=false)", {0.5f, 0.25f}, {-0.5f, 0.25f}},
        {"ScaleVector2(x=2,y=-3)", {0.5f, 0.25f}, {1.0f, -0.75f}},
        {"StickDeadzone(min=0.2,max=0.6)", {0.4f, 0}, {0.5f, 0}},
        {"StickDeadzone(min=0.2,max=0.6)", {0, 0.19f}, {0, 0}},
        {"StickDeadzone,ScaleVector2(x=10,y=10)", {0, 0.525f}, {0, 5}},
        {"ScaleVector2(x=10,y=10),StickDeadzone", {0, 0.525f}, {0, 1}},
    };
    Gamepad& pad = ConnectedGamepad();
    for (const auto& c : cases) {
        // Each case reads its own asset, again with the initial state check, since the stick is
        // still deflected from the case before.
        auto asset = InputActionAsset::FromJson(OneMap(
            Action("A", "Value", "Vector2", true), Binding("A", "<Gamepad>/leftStick", "", c.processors)));
        asset->Enable();
        pad.SetStick(GamepadStick::Left, c.stick);
        Step();
        const glm::vec2 v = asset->FindAction("A")->ReadValue<glm::vec2>();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.processors;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.processors;
    }
}

TEST_F(InputFixture, BindingMaskAdmitsItsGroupAndUngroupedBindings) {
    // Four keys drive one action: the first in Keys, the second in Pads, the third in both and the
    // last in no group. The pressed key therefore tells which groups the mask let through.
    const std::string bindings =
        Binding("A", "<Keyboard>/a", "Keys") + "," + Binding("A", "<Keyboard>/b", ";Pads") + "," +
        Binding("A", "<Keyboard>/c", "Keys;Pads") + "," + Binding("A", "<Keyboard>/d");
    auto asset = InputActionAsset::FromJson(OneMap(Action("A", "Button", "Button"), bindings));
    // The separator in front of ";Pads" must not leave an empty entry in the list.
    EXPECT_EQ(asset->FindActionMap("M")->Bindings()[1].groupList, std::vector<std::string>{"Pads"});
    asset->Enable();
    // No mask admits a grouped binding, as the first case shows. A binding with two groups passes
    // if one of them matches, and the ungrouped D passes even under "Other", which no binding
    // names.
    struct Case {
        std::optional<std::string> mask;
        Key key;
        bool pressed;
    } cases[] = {
        {std::nullopt, Key::A, true}, {"Keys", Key::A, true},  {"Pads", Key::A, false},
        {"Pads", Key::B, true},       {"Keys", Key::B, false}, {"Pads", Key::C, true},
        {"Keys", Key::D, true},       {"Other", Key::D, true},
    };
    for (const auto& c : cases) {
        // The mask changes while the asset is enabled and must hold from the next key press,
        // without enabling the asset again.
        asset->SetBindingMask(c.mask);
        keyboard.SetKey(c.key, true);
        Step();
        EXPECT_EQ(asset->FindAction("A")->IsPressed(), c.pressed)
            << c.mask.value_or("none") << " " << int(c.key);
        // The key goes up before the next case, so that a press left over cannot satisfy it.
        keyboard.SetKey(c.key, false);
        Step();
    }
}

TEST(InputDescription, SchemeUsabilityFollowsRequiredOptionalAndAlternativeDevices) {
    World world(std::make_shared<FakeClock>());
    InputDevices& devices = InputDevices::Of(world);
    // Each requirement is a device path, then whether it is optional, then whether it is an
    // alternative to the one before it.
    auto scheme = [](std::vector<InputDeviceRequirement> r) {
        return InputControlScheme{"S", "S", std::move(r)};
    };
    const InputControlScheme keyboardMouse =
        scheme({{"<Keyboard>", false, false}, {"<Mouse>", false, false}});
    // Optional devices are not each required, but the scheme still needs one of them: it is
    // unusable at first and usable once the gamepad connects.
    const InputControlScheme pads = scheme({{"<Gamepad>", true, false}, {"<XInputController>", true, false}});
    const InputControlScheme touchOrPad =
        scheme({{"<Touchscreen>", false, false}, {"<Gamepad>", false, true}});
    const InputControlScheme none = scheme({});

    EXPECT_TRUE(keyboardMouse.IsUsable(devices));
    EXPECT_FALSE(pads.IsUsable(devices));  // all optional, none there
    EXPECT_FALSE(touchOrPad.IsUsable(devices));
    // A scheme without requirements is never usable here, so it cannot win by asking for nothing.
    EXPECT_FALSE(none.IsUsable(devices));
    devices.GetGamepad().SetConnected(true);
    EXPECT_TRUE(pads.IsUsable(devices));
    // The touchscreen requirement is still unmet; the gamepad satisfies the scheme as its
    // alternative.
    EXPECT_TRUE(touchOrPad.IsUsable(devices));
    devices.GetMouse().SetConnected(false);
    EXPECT_FALSE(keyboardMouse.IsUsable(devices));
    // The mouse is disconnected at this point. SupportsDevice asks whether the scheme names the
    // device, IsUsable whether the devices are there.
    EXPECT_TRUE(keyboardMouse.SupportsDevice(devices.GetMouse()));
    EXPECT_FALSE(keyboardMouse.SupportsDevice(devices.GetGamepad()));
}

}  // namespace

namespace {

// Control names are those written in binding paths, so a digit is the bare "9" although its
// enumerator is Digit9.
TEST(InputDescription, KeyNamesMatchTheirKeysWithoutRegardToCase) {
    const std::pair<const char*, Key> cases[] = {
        {"w", Key::W},
        {"9", Key::Digit9},
        {"UPARROW", Key::UpArrow},
        {"pageDown", Key::PageDown},
        {"leftShift", Key::LeftShift},
        {"backquote", Key::Backquote},
        {"numpadEnter", Key::NumpadEnter},
        {"f12", Key::F12},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromControlName(name), key) << name;
    // An unknown name gives no key at all rather than some default, which lets the caller report
    // it.
    EXPECT_EQ(KeyFromControlName("f13"), std::nullopt);
}

}  // namespace
