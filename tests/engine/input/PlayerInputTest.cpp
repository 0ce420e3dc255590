// The player-input component: messages to the entity's components, scheme choice and switching.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/PlayerInput.h"

using namespace engine;
using input_testing::InputFixture;

namespace {

// Takes every message and notes each; counts how often it was asked for its handlers.
struct Receiver : Component, IPlayerInputReceiver {
    std::vector<std::string> got;
    int asked = 0;
    InputMessageHandler InputHandler(std::string_view message) override {
        ++asked;
        // The handler outlives this call, so it keeps its own copy of the name and not the
        // string_view.
        return [this, message = std::string(message)](const InputValue& value) {
            // Every value is read as a vector, whatever the action's type; a pressed button
            // therefore shows as "1,0".
            const glm::vec2 v = value.Get<glm::vec2>();
            got.push_back(Str(message, " ", v.x, ",", v.y, value.IsPressed() ? " pressed" : ""));
        };
    }
    // Hands the notes over and empties the list, so each check sees only what came since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(got, {}); }
};

// Takes only the jump.
struct Jumper : Component, IPlayerInputReceiver {
    int jumps = 0;
    InputMessageHandler InputHandler(std::string_view message) override {
        // An empty handler says that this component does not take the message.
        if (message != "OnJump") return {};
        return [this](const InputValue&) { ++jumps; };
    }
};

class PlayerInputTest : public InputFixture {
protected:
    // These run in order: the component has to exist before SetUp constructs it, and the receiver
    // is there before the first message.
    Entity* character = world->CreateEntity("Character");
    PlayerInput* input = character->AddComponent<PlayerInput>();
    Receiver* receiver = character->AddComponent<Receiver>();

    void SetUp() override {
        input->Construct(LoadPlayerControls());
        Step();
    }
};

TEST_F(PlayerInputTest, SendsTheActionsAsMessagesNamedAfterThem) {
    // The mouse case has nothing to release, as its delta falls to zero by itself in the next
    // frame. Its motion arrives scaled by 0.05 with y turned over: (20, 10) becomes (1, -0.5).
    struct Case {
        std::function<void()> press, release;
        std::vector<std::string> onPress, onRelease;
    } cases[] = {
        {[&] { keyboard.SetKey(Key::W, true); },
         [&] { keyboard.SetKey(Key::W, false); },
         {"OnMove 0,1 pressed"},
         {"OnMove 0,0"}},
        {[&] {
             mouse.AddDelta({20, 10});
         },
         [] {},
         {"OnLook 1,-0.5 pressed"},
         {"OnLook 0,0"}},
        // Buttons send their press only.
        {[&] { keyboard.SetKey(Key::Space, true); },
         [&] { keyboard.SetKey(Key::Space, false); },
         {"OnJump 1,0 pressed"},
         {}},
        {[&] { keyboard.SetKey(Key::Escape, true); },
         [&] { keyboard.SetKey(Key::Escape, false); },
         {"OnPause 1,0 pressed"},
         {}},
    };
    for (auto& c : cases) {
        c.press();
        Step();
        EXPECT_EQ(receiver->Take(), c.onPress);
        c.release();
        Step();
        EXPECT_EQ(receiver->Take(), c.onRelease);
    }
}

TEST_F(PlayerInputTest, PicksTheSchemeOfTheDeviceInUseAndFiltersByItsGroup) {
    EXPECT_EQ(input->CurrentControlScheme(), "KeyboardMouse");
    Gamepad& pad = ConnectedGamepad();
    pad.SetStick(GamepadStick::Left, {0.925f, 0});
    // One frame both switches the scheme and delivers the message, so the input that causes the
    // switch is not lost.
    Step();
    EXPECT_EQ(input->CurrentControlScheme(), "Gamepad");
    EXPECT_EQ(receiver->Take(), (std::vector<std::string>{"OnMove 1,0 pressed"}));

    // A touchscreen is in no scheme: the scheme stays, and ungrouped touch bindings still work.
    touch.FingerDown(1, {10, 10});
    Step();
    touch.FingerMove(1, {15, 10});
    Step();
    EXPECT_EQ(input->CurrentControlScheme(), "Gamepad");
    EXPECT_EQ(receiver->Take(),
              (std::vector<std::string>{"OnTouch0 10,10 pressed", "OnTouch 1,0 pressed",
                                        "OnTouch0 15,10 pressed", "OnTouch0Delta 5,0 pressed"}));
    touch.FingerUp(1, {15, 10});
    Step();
    // Drops the messages of the lift, so that the empty check below speaks of the keyboard only.
    receiver->Take();

    // Under the gamepad scheme, with switching off, the keyboard's bindings do not count.
    input->SetAutoSwitchControlSchemes(false);
    keyboard.SetKey(Key::Space, true);
    Step();
    EXPECT_EQ(input->CurrentControlScheme(), "Gamepad");
    EXPECT_TRUE(receiver->Take().empty());
    // Space has to go up first, or the press below would be no change and could not switch the
    // scheme.
    keyboard.SetKey(Key::Space, false);
    Step();

    input->SetAutoSwitchControlSchemes(true);
    keyboard.SetKey(Key::Space, true);
    Step();
    EXPECT_EQ(input->CurrentControlScheme(), "KeyboardMouse");
    // The stick is still deflected, but its binding drops out with the Gamepad scheme. Move is
    // therefore cancelled first, and then the jump arrives.
    EXPECT_EQ(receiver->Take(), (std::vector<std::string>{"OnMove 0,0", "OnJump 1,0 pressed"}));
}

TEST_F(PlayerInputTest, SchemeAtActivationFollowsDefaultThenLastUsedDevice) {
    // Makes the gamepad the last used device before the new components are constructed.
    ConnectedGamepad().SetButton(GamepadButton::North, true);
    Step();
    struct Case {
        std::string defaultScheme;
        std::string expected;
    } cases[] = {{"", "Gamepad"}, {"PS4 Controller", "PS4 Controller"}};
    for (const auto& c : cases) {
        Entity* other = world->CreateEntity("Other");
        auto* pi = other->AddComponent<PlayerInput>();
        pi->Construct(LoadPlayerControls(), "Player", c.defaultScheme);
        // No Step comes in between: the scheme is chosen within Construct, and the asset's binding
        // mask is set to its name. "PS4 Controller" wins as the default although the gamepad was
        // used last.
        EXPECT_EQ(pi->CurrentControlScheme(), c.expected);
        EXPECT_EQ(pi->Actions()->BindingMask(), c.expected);
    }
    LogCapture log;
    // A scheme or map that does not exist is refused with false and one logged error each.
    EXPECT_FALSE(input->SwitchCurrentControlScheme("Wheel"));
    EXPECT_FALSE(input->SwitchCurrentActionMap("Vehicle"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PlayerInputTest, OnlyEnabledReceiversHearAndDeactivationSendsNothing) {
    auto* second = character->AddComponent<Receiver>();
    // Disabled before the first input, so it must hear nothing at all.
    second->SetEnabled(false);
    keyboard.SetKey(Key::W, true);
    Step();
    EXPECT_EQ(receiver->Take().size(), 1u);
    EXPECT_TRUE(second->got.empty());

    input->SetEnabled(false);  // the map is disabled; its cancel is not sent
    EXPECT_FALSE(input->Actions()->Enabled());
    Step();
    EXPECT_TRUE(receiver->Take().empty());
    input->SetEnabled(true);
    Step();
    // W was held all the while. Enabling the component again reports the held key without a new
    // press.
    EXPECT_EQ(receiver->Take(), (std::vector<std::string>{"OnMove 0,1 pressed"}));

    EXPECT_TRUE(input->SwitchCurrentActionMap("UI"));
    // Read without a Step: switching maps sends the cancel at once, unlike disabling the
    // component, which sends nothing.
    EXPECT_EQ(receiver->Take(), (std::vector<std::string>{"OnMove 0,0"}));  // the Player map let go
    EXPECT_FALSE(input->Actions()->FindActionMap("Player")->Enabled());
    EXPECT_TRUE(input->Actions()->FindActionMap("UI")->Enabled());
}

TEST_F(PlayerInputTest, AMissingMapIsLoggedAndEnablesNothing) {
    LogCapture log;
    Entity* other = world->CreateEntity("Other");
    auto* pi = other->AddComponent<PlayerInput>();
    pi->Construct(LoadPlayerControls(), "Vehicle");
    // The error names the missing map. No other map is enabled in its place, so the component
    // stays silent.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Vehicle"));
    EXPECT_EQ(pi->CurrentActionMap(), nullptr);
    EXPECT_FALSE(pi->Actions()->Enabled());
}

TEST_F(PlayerInputTest, ConstructedAgainItHearsOnlyItsNewActions) {
    // Holds a share of the old asset, which could otherwise be destroyed when Construct replaces
    // it.
    std::shared_ptr<InputActionAsset> old = input->Actions()->shared_from_this();
    input->Construct(LoadPlayerControls());
    EXPECT_FALSE(old->Enabled());  // its map was disabled on the way out
    // With both assets enabled, a subscription left on the old one would show as a second OnJump.
    old->Enable();                 // someone else still runs the old asset
    keyboard.SetKey(Key::Space, true);
    Step();
    EXPECT_EQ(receiver->Take(),
              (std::vector<std::string>{"OnJump 1,0 pressed"}));  // once, from the new asset
}

TEST_F(PlayerInputTest, FindsTheHandlersOnceAndAgainOnlyWhenTheComponentsChange) {
    const int actions = static_cast<int>(input->Actions()->Actions().size());
    auto tap = [&](Key key) {
        keyboard.SetKey(key, true);
        Step();
        keyboard.SetKey(key, false);
        Step();
    };
    tap(Key::W);
    tap(Key::Space);
    EXPECT_EQ(receiver->asked, actions);  // once per action, however many inputs
    // W sends its press and its release, Space only its press: three messages.
    EXPECT_EQ(receiver->Take().size(), 3u);

    // A receiver added later hears from its first input on, with only the handlers it has.
    auto* jumper = character->AddComponent<Jumper>();
    tap(Key::Space);
    tap(Key::W);
    EXPECT_EQ(jumper->jumps, 1);
    // The added component causes one more round of lookups, which asks this receiver again for
    // every action.
    EXPECT_EQ(receiver->asked, 2 * actions);
    receiver->Take();

    // Destroying a receiver finds them anew; the others go on hearing.
    world->Destroy(jumper);
    // The frame lets the destruction take effect before the next input, and the lookups are made a
    // third time.
    Step();
    tap(Key::Space);
    EXPECT_EQ(receiver->Take(), (std::vector<std::string>{"OnJump 1,0 pressed"}));
    EXPECT_EQ(receiver->asked, 3 * actions);
}

}  // namespace
