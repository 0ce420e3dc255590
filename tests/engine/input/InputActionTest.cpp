// Device state to action values through the game's description, action phases, independent
// instances, and look-ups that fail loudly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

using namespace engine;
using input_testing::InputFixture;

namespace {

// One row of the table: feed puts the devices into a state, and expected is what the action must
// read one frame later. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores.
struct ValueCase {
    const char* name;
    const char* action;
    std::function<void(InputFixture&, Keyboard&, Mouse&, Gamepad&)> feed;
    glm::vec2 expected;
};

class ActionValueTest : public InputFixture, public ::testing::WithParamInterface<ValueCase> {};

// Every row is run against a freshly loaded and enabled asset, so rows do not influence each other
// and may stand in any order.
const ValueCase kValueCases[] = {
    {"W", "Player/Move", [](auto&, Keyboard& k, Mouse&, Gamepad&) { k.SetKey(Key::W, true); }, {0, 1}},
    // "2DVector(mode=1)": digital parts, diagonals not shortened.
    {"W_and_D",
     "Player/Move",
     [](auto&, Keyboard& k, Mouse&, Gamepad&) {
         k.SetKey(Key::W, true);
         k.SetKey(Key::D, true);
     },
     {1, 1}},
    // Two bindings of one part count once.
    {"W_and_UpArrow",
     "Player/Move",
     [](auto&, Keyboard& k, Mouse&, Gamepad&) {
         k.SetKey(Key::W, true);
         k.SetKey(Key::UpArrow, true);
     },
     {0, 1}},
    {"A_and_D_cancel_out",
     "Player/Move",
     [](auto&, Keyboard& k, Mouse&, Gamepad&) {
         // Opposite parts add up to 1 - 1 = 0, so neither direction wins.
         k.SetKey(Key::A, true);
         k.SetKey(Key::D, true);
     },
     {0, 0}},
    {"S_and_LeftArrow",
     "Player/Move",
     [](auto&, Keyboard& k, Mouse&, Gamepad&) {
         // One key from each set: S gives y = -1 and the left arrow gives x = -1, so letters and
         // arrows combine into one vector.
         k.SetKey(Key::S, true);
         k.SetKey(Key::LeftArrow, true);
     },
     {-1, -1}},
    // Pointer delta: y inverted, scaled by 0.05; motion fed in pieces is summed for the frame.
    {"MouseDelta",
     "Player/Look",
     [](auto&, Keyboard&, Mouse& m, Gamepad&) {
         // The pieces sum to (10, -4); inverting y gives (10, 4), and the factor 0.05 makes it
         // (0.5, 0.2).
         m.AddDelta({6, -4});
         m.AddDelta({4, 0});
     },
     {0.5f, 0.2f}},
    // Stick dead zone 0.125..0.925 mapped onto 0..1.
    {"LeftStickInsideDeadZone",
     "Player/Move",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // The stick's length is about 0.112, under the lower limit of 0.125, so the whole vector
         // reads as zero.
         g.SetStick(GamepadStick::Left, {0.1f, 0.05f});
     },
     {0, 0}},
    {"LeftStickHalfWay",
     "Player/Move",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // (0.525 - 0.125) / (0.925 - 0.125) = 0.4 / 0.8 = 0.5.
         g.SetStick(GamepadStick::Left, {0.525f, 0});
     },
     {0.5f, 0}},
    {"LeftStickBeyondMax",
     "Player/Move",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // 0.95 lies beyond the upper limit of 0.925, so the length is held at 1 and does not
         // overshoot.
         g.SetStick(GamepadStick::Left, {0, -0.95f});
     },
     {0, -1}},
    // Right stick: y inverted, dead zone, then scaled by 300.
    {"RightStickLook",
     "Player/Look",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // The dead zone turns 0.525 into 0.5, inversion makes it -0.5, and the scale of 300 gives
         // -150.
         g.SetStick(GamepadStick::Right, {0.0f, 0.525f});
     },
     {0, -150}},
    {"RightStickInsideDeadZone",
     "Player/Look",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         g.SetStick(GamepadStick::Right, {0.1f, 0.0f});
     },
     {0, 0}},
    // The binding with the largest magnitude drives a value action.
    {"KeyBeatsSmallStick",
     "Player/Move",
     [](auto&, Keyboard& k, Mouse&, Gamepad& g) {
         k.SetKey(Key::W, true);
         // After the dead zone the stick is worth about 0.34 against the key's 1. The weaker
         // binding is dropped, not added, so x stays 0.
         g.SetStick(GamepadStick::Left, {0.4f, 0});
     },
     {0, 1}},
    // UI navigation: "2DVector" normalises diagonals; stick halves and the d-pad count as buttons.
    {"NavigateKeysDiagonal",
     "UI/Navigate",
     [](auto&, Keyboard& k, Mouse&, Gamepad&) {
         // The same two keys give (1, 1) on Player/Move; here the vector is brought to length 1,
         // so each part is 1 / sqrt(2).
         k.SetKey(Key::W, true);
         k.SetKey(Key::D, true);
     },
     {0.70710677f, 0.70710677f}},
    {"NavigateStickUp",
     "UI/Navigate",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // Each stick half is either pressed or not: 0.8 up counts as a full 1, and 0.1 to the
         // right counts as nothing.
         g.SetStick(GamepadStick::Left, {0.1f, 0.8f});
     },
     {0, 1}},
    {"NavigateStickBelowPressPoint",
     "UI/Navigate",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) {
         // Far enough out to pass a dead zone of 0.125, but short of the press point, so no
         // partial value comes through.
         g.SetStick(GamepadStick::Right, {0, -0.4f});
     },
     {0, 0}},
    {"NavigateDpad",
     "UI/Navigate",
     [](auto&, Keyboard&, Mouse&, Gamepad& g) { g.SetButton(GamepadButton::DpadLeft, true); },
     {-1, 0}},
    {"PointFollowsMouse",
     "UI/Point",
     [](auto&, Keyboard&, Mouse& m, Gamepad&) {
         // A position is absolute and arrives as it is, without the inversion or scaling that
         // Player/Look applies to mouse movement.
         m.SetPosition({320, 240});
     },
     {320, 240}},
    {"ScrollWheel",
     "UI/ScrollWheel",
     [](auto&, Keyboard&, Mouse& m, Gamepad&) {
         m.AddScroll({0, 2});
     },
     {0, 2}},
};

// The first Step evaluates the enabled actions on idle devices. The feed then changes device state
// only, and the second Step carries it into the action, so the value has to be read after that
// frame.
TEST_P(ActionValueTest, DeviceStateGivesValue) {
    const ValueCase& c = GetParam();
    auto asset = LoadPlayerControls();
    asset->Enable();
    Gamepad& pad = ConnectedGamepad();
    Step();
    c.feed(*this, keyboard, mouse, pad);
    Step();
    // Passing true makes an unknown name throw, so a misspelt row fails with an error instead of
    // dereferencing null.
    const glm::vec2 v = asset->FindAction(c.action, true)->ReadValue<glm::vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PlayerControls, ActionValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, SubmitAndCancelUsagesReachKeyboardAndGamepad) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    Gamepad& pad = ConnectedGamepad();
    InputAction* submit = asset->FindAction("UI/Submit", true);
    InputAction* cancel = asset->FindAction("UI/Cancel", true);
    // press(true) pushes the control down and press(false) lets it go, which lets keys and pad
    // buttons share one loop.
    struct Case {
        std::function<void(bool)> press;
        InputAction* action;
    } cases[] = {
        {[&](bool d) { keyboard.SetKey(Key::Enter, d); }, submit},
        {[&](bool d) { keyboard.SetKey(Key::NumpadEnter, d); }, submit},
        {[&](bool d) { pad.SetButton(GamepadButton::South, d); }, submit},
        {[&](bool d) { keyboard.SetKey(Key::Escape, d); }, cancel},
        {[&](bool d) { pad.SetButton(GamepadButton::East, d); }, cancel},
    };
    for (auto& c : cases) {
        Step();
        c.press(true);
        Step();
        EXPECT_TRUE(c.action->IsPressed());
        EXPECT_FLOAT_EQ(c.action->ReadValue<float>(), 1.0f);
        // The other action must stay idle, which catches a control bound to both usages.
        EXPECT_FALSE((c.action == submit ? cancel : submit)->IsPressed());
        // Releasing matters for the next row too: a control left down would keep its action
        // pressed and hide whether the next control works.
        c.press(false);
        Step();
        EXPECT_FALSE(c.action->IsPressed());
    }
}

TEST_F(InputFixture, FrameHooksSeeTheInputOfTheirOwnFrame) {
    auto asset = LoadPlayerControls();
    asset->Enable();
    struct Reader : Component {
        // OnFrame dereferences this pointer, so the test must set it before the first Step.
        InputAction* move = nullptr;
        std::vector<glm::vec2> seen;
        void OnFrame() override { seen.push_back(move->ReadValue<glm::vec2>()); }
    };
    auto* reader = world->CreateEntity("Reader")->AddComponent<Reader>();
    // A bare action name, without its map in front, is found as well.
    reader->move = asset->FindAction("Move", true);
    Step();
    keyboard.SetKey(Key::D, true);
    Step();
    ASSERT_EQ(reader->seen.size(), 2u);
    // Entry 1 belongs to the frame right after the key went down. If hooks ran before the input
    // update, it would still hold zero and the key would show up one frame late.
    EXPECT_EQ(reader->seen[1], glm::vec2(1, 0));
}

// ---- phases ----

class PhaseTest : public InputFixture {
protected:
    // Holds the phase changes as text, in the order in which the callbacks ran.
    std::vector<std::string> events;

    // Hooks one recorder to all three phases. A single-number action shows its value in x with y
    // at 0, so a pressed button reads "1,0".
    void Record(InputAction& action) {
        auto record = [this](const InputActionContext& c) {
            // Whatever is neither started nor performed is written down as canceled.
            const char* phase = c.Started() ? "started" : c.Performed() ? "performed" : "canceled";
            const glm::vec2 v = c.ReadValue<glm::vec2>();
            events.push_back(Str(phase, " ", v.x, ",", v.y));
        };
        action.OnStarted().Add(record);
        action.OnPerformed().Add(record);
        action.OnCanceled().Add(record);
    }
    // Hands over the events and leaves the list empty, so each check sees just what happened since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

TEST_F(PhaseTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    auto asset = LoadPlayerControls();
    InputAction& jump = *asset->FindAction("Player/Jump", true);
    Record(jump);
    asset->Enable();
    Step();
    keyboard.SetKey(Key::Space, true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 1,0", "performed 1,0"}));
    EXPECT_EQ(jump.Phase(), InputActionPhase::Performed);
    // Holding the key is no new event: a button performs once for each press.
    Steps(3);
    EXPECT_TRUE(Take().empty());
    keyboard.SetKey(Key::Space, false);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"canceled 0,0"}));
    EXPECT_EQ(jump.Phase(), InputActionPhase::Waiting);

    // A tap between two frames is not lost: pressed in the next frame, released in the one after.
    keyboard.SetKey(Key::Space, true);
    // Both changes arrive before a frame is stepped, so looking only at the final key state would
    // miss the press.
    keyboard.SetKey(Key::Space, false);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 1,0", "performed 1,0"}));
    // The release was kept back for this frame, although the key has been up since before the
    // previous one.
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"canceled 0,0"}));
}

TEST_F(PhaseTest, AnalogButtonUsesPressAndReleasePoints) {
    auto asset = LoadPlayerControls();
    InputAction& fire = *asset->FindAction("Player/Fire", true);
    Record(fire);
    asset->Enable();
    Gamepad& pad = ConnectedGamepad();
    // The order matters, because 0.4 occurs twice with different meanings: on the way up it is not
    // yet a press, and on the way down it does not end one. The press point therefore lies above
    // 0.4 and the release point below it.
    const std::pair<float, std::vector<std::string>> steps[] = {
        {0.4f, {}},                                    // below the press point
        {0.6f, {"started 0.6,0", "performed 0.6,0"}},  // pressed
        {0.4f, {}},                                    // still above the release point
        {0.3f, {"canceled 0,0"}},                      // released
    };
    for (const auto& [value, expected] : steps) {
        pad.SetTrigger(GamepadTrigger::Right, value);
        Step();
        // Take runs on every pass, so an event that arrives a step late is reported against the
        // wrong trigger value and fails there.
        EXPECT_EQ(Take(), expected) << "trigger at " << value;
    }
}

TEST_F(PhaseTest, ValueActionPerformsOnEachChangeAndCancelsAtZero) {
    auto asset = LoadPlayerControls();
    Record(*asset->FindAction("Player/Move", true));
    asset->Enable();
    keyboard.SetKey(Key::W, true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 0,1", "performed 0,1"}));
    // W is still held but the value is unchanged, so nothing is reported.
    Step();
    EXPECT_TRUE(Take().empty());
    keyboard.SetKey(Key::D, true);
    Step();
    // The action is already in progress, so a new value gives another performed without a second
    // started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"performed 1,1"}));
    keyboard.SetKey(Key::W, false);
    keyboard.SetKey(Key::D, false);
    // Both keys go up before one frame, so the value drops from (1, 1) to zero in a single cancel
    // with no step between.
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"canceled 0,0"}));
}

TEST_F(PhaseTest, ButtonHeldBeforeEnableWaitsForARelease) {
    auto asset = LoadPlayerControls();
    InputAction& jump = *asset->FindAction("Player/Jump", true);
    Record(jump);
    // The key goes down while the action is still disabled, so enabling finds it already held.
    keyboard.SetKey(Key::Space, true);
    Step();
    asset->Enable();
    Steps(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(jump.IsPressed());
    // Only this release arms the button; the next press then counts as a normal one.
    keyboard.SetKey(Key::Space, false);
    Step();
    keyboard.SetKey(Key::Space, true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 1,0", "performed 1,0"}));
}

TEST_F(PhaseTest, DisablingCancelsWhatIsInProgressAndCallbacksMayDisable) {
    auto asset = LoadPlayerControls();
    InputAction& move = *asset->FindAction("Player/Move", true);
    Record(move);
    asset->Enable();
    keyboard.SetKey(Key::W, true);
    Step();
    // Drops the started and performed events of the key press, leaving the next check with the
    // cancel alone.
    Take();
    asset->FindActionMap("Player", true)->Disable();
    // No frame lies between: the cancel is delivered inside the Disable call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"canceled 0,0"}));
    EXPECT_EQ(move.Phase(), InputActionPhase::Disabled);
    // W is still physically down, but a disabled action reads as zero.
    EXPECT_EQ(move.ReadValue<glm::vec2>(), glm::vec2(0));

    // A started callback that disables the action ends the evaluation with a cancel.
    move.OnStarted().Add([&](const InputActionContext&) { move.Disable(); });
    // W has been held throughout, and a value action picks up a held control when it is enabled,
    // so one Step is enough to start it.
    move.Enable();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"started 0,1", "canceled 0,0"}));
}

TEST_F(PhaseTest, PassThroughPerformsOnEveryChangeIncludingZero) {
    auto asset = LoadPlayerControls();
    Record(*asset->FindAction("UI/Click", true));
    asset->Enable();
    mouse.SetButton(MouseButton::Left, true);
    Step();
    mouse.SetButton(MouseButton::Left, false);
    Step();
    // There is neither started nor canceled: the return to zero arrives as a performed event with
    // value 0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"performed 1,0", "performed 0,0"}));
}

TEST_F(InputFixture, ADisposedAssetInACallbackIsSafe) {
    auto asset = LoadPlayerControls();
    // This reference points into the asset, so once the evaluation that releases the asset is
    // over, it must no longer be used to reach the action.
    InputAction& jump = *asset->FindAction("Jump", true);
    int calls = 0;
    // Captures the test's own pointer by reference, so the reset inside empties that very pointer
    // while the asset's callbacks are still being run.
    jump.OnStarted().Add([&](const InputActionContext&) {
        ++calls;
        asset.reset();  // the last owner lets go mid-evaluation
    });
    jump.OnPerformed().Add([&](const InputActionContext& c) {
        ++calls;
        // Runs after the reset, so the evaluation itself has to keep the asset alive until its
        // callbacks are done.
        EXPECT_EQ(c.Action(), &jump);
    });
    asset->Enable();
    keyboard.SetKey(Key::Space, true);
    Step();
    // One started and one performed: losing the last owner does not cut the evaluation short.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(asset, nullptr);
    Step();  // the devices dropped it
}

// ---- instances ----

TEST_F(InputFixture, InstancesEnableAndMaskIndependently) {
    // Both assets come from the same description and listen to the same devices, but each has its
    // own actions, callbacks and enabled state.
    auto a = LoadPlayerControls();
    auto b = LoadPlayerControls();
    InputAction& moveA = *a->FindAction("Player/Move", true);
    InputAction& moveB = *b->FindAction("Player/Move", true);
    int performedB = 0;
    moveB.OnPerformed().Add([&](const InputActionContext&) { ++performedB; });

    a->Enable();
    keyboard.SetKey(Key::W, true);
    Step();
    EXPECT_EQ(moveA.ReadValue<glm::vec2>(), glm::vec2(0, 1));
    // B was never enabled, so the key that moves A leaves B at zero and does not call its
    // callback.
    EXPECT_EQ(moveB.ReadValue<glm::vec2>(), glm::vec2(0));
    EXPECT_EQ(performedB, 0);

    b->FindActionMap("Player", true)->Enable();  // W still held: the initial state check reports it
    EXPECT_TRUE(b->FindActionMap("Player")->Enabled());
    EXPECT_FALSE(b->FindActionMap("UI")->Enabled());
    Step();
    EXPECT_EQ(moveB.ReadValue<glm::vec2>(), glm::vec2(0, 1));
    // The held key is reported exactly once, not again for each frame.
    EXPECT_EQ(performedB, 1);

    a->SetBindingMask("Gamepad");  // keyboard bindings of A no longer count; B is untouched
    Step();
    // W is still down here; the mask alone takes the value back to zero.
    EXPECT_EQ(moveA.ReadValue<glm::vec2>(), glm::vec2(0));
    EXPECT_EQ(moveB.ReadValue<glm::vec2>(), glm::vec2(0, 1));

    a->Disable();
    EXPECT_FALSE(a->Enabled());
    // B has just its Player map switched on, and that is enough for the asset to count as enabled.
    EXPECT_TRUE(b->Enabled());
}

// ---- look-ups ----

TEST_F(InputFixture, EveryActionAndSchemeIsFoundByNameInDescriptionOrder) {
    auto asset = LoadPlayerControls();
    // The order is part of the check, since the loop below compares by index; a reordered
    // description needs these lists changed too.
    const std::vector<std::string> player = {"Move",   "Look",        "Jump",        "Pause", "Fire",
                                             "Touch0", "Touch0Delta", "Touch1Delta", "Touch"};
    const std::vector<std::string> ui = {"Navigate",
                                         "Submit",
                                         "Cancel",
                                         "Point",
                                         "Click",
                                         "ScrollWheel",
                                         "MiddleClick",
                                         "RightClick",
                                         "TrackedDevicePosition",
                                         "TrackedDeviceOrientation"};
    for (const auto& [mapName, names] : {std::pair{"Player", player}, std::pair{"UI", ui}}) {
        InputActionMap* map = asset->FindActionMap(mapName, true);
        // An ASSERT, because the loop below indexes the map's actions by the length of the name
        // list.
        ASSERT_EQ(map->Actions().size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(map->Actions()[i]->Name(), names[i]);
            // The look-up in the map and the one by full path must both give the very object held
            // in the list, not an equal one.
            EXPECT_EQ(map->FindAction(names[i], true), map->Actions()[i].get());
            EXPECT_EQ(asset->FindAction(Str(mapName, "/", names[i]), true), map->Actions()[i].get());
        }
    }
    // Pinned totals: adding or removing a binding in the description means changing these numbers.
    EXPECT_EQ(asset->FindActionMap("Player")->Bindings().size(), 24u);
    EXPECT_EQ(asset->FindActionMap("UI")->Bindings().size(), 38u);
    const char* schemes[] = {"KeyboardMouse", "Gamepad", "Xbox Controller", "PS4 Controller"};
    // A scheme's index is its position in the description, so the array order matters here.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(asset->FindControlSchemeIndex(schemes[i]), i);
    // "Touch" is the name of an action in the Player map but not of a scheme, so the look-up gives
    // -1.
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
}

TEST_F(InputFixture, DescriptionMissingAnActionFailsLoudlyWhenItIsAskedFor) {
    Json description = *ParseJson(input_testing::PlayerControlsText());
    // A reference into the parsed document, so the erase below changes the description that is
    // loaded afterwards.
    auto& actions = description["maps"][0]["actions"];
    // Index 2 is the third action after Move and Look, so this depends on the order of actions in
    // the description.
    actions.erase(actions.begin() + 2);  // "Jump"
    // Must exist before the asset is built, because the warning checked at the end is written
    // while loading.
    LogCapture log;
    auto asset = InputActionAsset::FromJson(DumpJson(description));
    EXPECT_EQ(asset->FindAction("Player/Jump"), nullptr);  // a plain query stays quiet
    // Only errors are counted: loading has already logged a warning about the orphaned bindings.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The required look-up both throws and logs an error naming the action, so the cause is
    // visible even where the exception is swallowed.
    EXPECT_THROW(asset->FindAction("Player/Jump", true), InputDescriptionError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Jump"));
    // Going through the map instead of the asset fails in the same way.
    EXPECT_THROW(asset->FindActionMap("Player", true)->FindAction("Jump", true), InputDescriptionError);
    EXPECT_THROW(asset->FindActionMap("Vehicle", true), InputDescriptionError);
    // The Jump bindings had no action to go to, and said so.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "<Keyboard>/space"));
}

}  // namespace
