// The typed wrapper over the input description: the embedded text, its names, loud failure on a
// description that lacks what it names, enabling, listeners and disposal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "game/input/PlayerControls.h"
#include "game/input/PlayerInputActions.h"
#include "support/WorldFixture.h"

using engine::InputAction;
using engine::InputActionContext;
using engine::InputActionPhase;
using engine::Key;

namespace {

// Checks the typed wrapper PlayerInputActions against the embedded input description and against
// simulated devices. The description is compared with its content file, then with the names and
// order the wrapper exposes, and damaged copies of it must be refused. Listener components record
// each call as text, so a test taps a key and compares the recorded list with the expected one.
// Taking the list empties it, so each comparison covers only what happened since the last one.
std::string ContentFile() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "../../../content/input/PlayerControls.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* PhaseName(InputActionPhase phase) {
    // A phase outside these three is recorded as "other" and so shows up as a mismatch instead of
    // being dropped.
    switch (phase) {
        case InputActionPhase::Started:
            return "started";
        case InputActionPhase::Performed:
            return "performed";
        case InputActionPhase::Canceled:
            return "canceled";
        default:
            return "other";
    }
}

// Records the calls it gets as "<operation> <phase>"; a component, so that it can be destroyed.
class Listener : public engine::Component, public IPlayerActions, public IUIActions {
public:
    std::vector<std::string> calls;
    // Hands the record over and leaves it empty, so that every check starts from nothing.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    void Note(const char* operation, const InputActionContext& context) {
        calls.push_back(engine::Str(operation, " ", PhaseName(context.Phase())));
    }
    // The class implements the interfaces of both maps, so one object can be registered with
    // either. The recorded operation name tells which action called.
    void OnMove(const InputActionContext& c) override { Note("OnMove", c); }
    void OnLook(const InputActionContext& c) override { Note("OnLook", c); }
    void OnJump(const InputActionContext& c) override { Note("OnJump", c); }
    void OnPause(const InputActionContext& c) override { Note("OnPause", c); }
    void OnFire(const InputActionContext& c) override { Note("OnFire", c); }
    void OnTouch0(const InputActionContext& c) override { Note("OnTouch0", c); }
    void OnTouch0Delta(const InputActionContext& c) override { Note("OnTouch0Delta", c); }
    void OnTouch1Delta(const InputActionContext& c) override { Note("OnTouch1Delta", c); }
    void OnTouch(const InputActionContext& c) override { Note("OnTouch", c); }
    void OnNavigate(const InputActionContext& c) override { Note("OnNavigate", c); }
    void OnSubmit(const InputActionContext& c) override { Note("OnSubmit", c); }
    void OnCancel(const InputActionContext& c) override { Note("OnCancel", c); }
    void OnPoint(const InputActionContext& c) override { Note("OnPoint", c); }
    void OnClick(const InputActionContext& c) override { Note("OnClick", c); }
    void OnScrollWheel(const InputActionContext& c) override { Note("OnScrollWheel", c); }
    void OnMiddleClick(const InputActionContext& c) override { Note("OnMiddleClick", c); }
    void OnRightClick(const InputActionContext& c) override { Note("OnRightClick", c); }
    void OnTrackedDevicePosition(const InputActionContext& c) override { Note("OnTrackedDevicePosition", c); }
    void OnTrackedDeviceOrientation(const InputActionContext& c) override {
        Note("OnTrackedDeviceOrientation", c);
    }
};

// Holds one wrapper and two listeners that are registered nowhere yet. Members are initialised in
// the order they are declared, so devices must stay ahead of keyboard, which is taken from it.
class PlayerInputActionsTest : public testing_support::WorldFixture {
protected:
    engine::InputDevices& devices = engine::InputDevices::Of(*world);
    engine::Keyboard& keyboard = devices.GetKeyboard();
    PlayerInputActions actions;
    Listener* listener = world->CreateEntity("Listener")->AddComponent<Listener>();
    Listener* other = world->CreateEntity("Other")->AddComponent<Listener>();

    // Presses W for a frame and releases it for the next.
    void TapW() {
        // The two frames are needed to see both edges: the press is noticed in the first and the
        // release in the second.
        keyboard.SetKey(Key::W, true);
        Step();
        keyboard.SetKey(Key::W, false);
        Step();
    }
};

// What one tap of W yields for a listener that is registered once with the player map; a double
// registration would show as repeated entries.
const std::vector<std::string> kMoveTapped = {"OnMove started", "OnMove performed", "OnMove canceled"};

}  // namespace

TEST(PlayerControlsText, IsTheContentFileByteForByte) {
    // Compared inside EXPECT_TRUE, so a difference prints the short message and not both whole
    // texts.
    EXPECT_TRUE(PlayerControls::Json() == ContentFile()) << "the build embeds another text than the file";
}

TEST_F(PlayerInputActionsTest, NamesEveryActionOfBothMapsInDescriptionOrder) {
    const PlayerInputActions::PlayerActions& p = actions.Player;
    const PlayerInputActions::UIActions& ui = actions.UI;
    // The pointers follow the order of the description: nine player actions, then ten of the UI.
    // When adding an action, extend this list and the list of names at the same position.
    const std::vector<InputAction*> named = {p.Move(),
                                             p.Look(),
                                             p.Jump(),
                                             p.Pause(),
                                             p.Fire(),
                                             p.Touch0(),
                                             p.Touch0Delta(),
                                             p.Touch1Delta(),
                                             p.Touch(),
                                             ui.Navigate(),
                                             ui.Submit(),
                                             ui.Cancel(),
                                             ui.Point(),
                                             ui.Click(),
                                             ui.ScrollWheel(),
                                             ui.MiddleClick(),
                                             ui.RightClick(),
                                             ui.TrackedDevicePosition(),
                                             ui.TrackedDeviceOrientation()};
    const std::vector<std::string> names = {"Move",
                                            "Look",
                                            "Jump",
                                            "Pause",
                                            "Fire",
                                            "Touch0",
                                            "Touch0Delta",
                                            "Touch1Delta",
                                            "Touch",
                                            "Navigate",
                                            "Submit",
                                            "Cancel",
                                            "Point",
                                            "Click",
                                            "ScrollWheel",
                                            "MiddleClick",
                                            "RightClick",
                                            "TrackedDevicePosition",
                                            "TrackedDeviceOrientation"};
    // Equal lists of pointers prove three things at once: the accessors return the asset's own
    // actions, none is left without an accessor, and the order agrees.
    EXPECT_EQ(named, actions.Actions());
    // An assertion, because the loop uses one index for both lists.
    ASSERT_EQ(named.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(named[i], nullptr) << names[i];
        EXPECT_EQ(named[i]->Name(), names[i]);
        // Positions 0 to 8 belong to the player map and the rest to the UI map.
        EXPECT_EQ(&named[i]->ActionMap(), i < 9 ? p.Get() : ui.Get()) << names[i];
    }
    EXPECT_EQ(p.Get()->Name(), "Player");
    EXPECT_EQ(ui.Get()->Name(), "UI");
    EXPECT_EQ(actions.KeyboardMouseScheme().bindingGroup, "KeyboardMouse");
    EXPECT_EQ(actions.GamepadScheme().name, "Gamepad");
    EXPECT_EQ(actions.XboxControllerScheme().name, "Xbox Controller");
    EXPECT_EQ(actions.PS4ControllerScheme().name, "PS4 Controller");
}

TEST_F(PlayerInputActionsTest, ADescriptionLackingANamedMapOrActionFailsLoudly) {
    const nlohmann::json full = nlohmann::json::parse(PlayerControls::Json());
    // Drops the action `name` from map `map` (or the whole map when `name` is empty).
    auto without = [&](int map, const std::string& name) {
        // Works on a fresh copy at each call, so the cuts of different cases do not add up.
        nlohmann::json d = full;
        if (name.empty()) {
            // Maps are addressed by position: 0 is the player map and 1 the UI map.
            d["maps"].erase(map);
        } else {
            auto& list = d["maps"][map]["actions"];
            for (auto it = list.begin(); it != list.end(); ++it)
                if ((*it)["name"] == name) {
                    list.erase(it);
                    // The loop must end here, because erasing has made its iterator invalid.
                    break;
                }
        }
        return d.dump();
    };
    // Pairs a damaged description with a text the logged error must contain. Dropping "Touch"
    // leaves "Touch0" and its relatives in place, so the wrapper has to look for the whole name
    // and not for a beginning.
    const struct {
        std::string description, missing;
    } cases[] = {
        {without(0, "Touch"), "Touch"},
        {without(0, "Move"), "Move"},
        {without(1, "TrackedDeviceOrientation"), "TrackedDeviceOrientation"},
        {without(1, ""), "UI"},
        {without(0, ""), "Player"},
        {"{\"name\": \"PlayerControls\", \"maps\": [", ""},  // not JSON
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the errors of earlier cases from satisfying the check.
        engine::LogCapture log;
        // The exception has to come from the constructor, so no wrapper with a missing action can
        // ever be used.
        EXPECT_THROW(PlayerInputActions{c.description}, engine::InputDescriptionError) << c.missing;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.missing)) << c.missing;
    }
    // A missing scheme fails when it is asked for.
    nlohmann::json noPs4 = full;
    // Position 3 is the PS4 scheme. Construction still succeeds without it and the Xbox scheme can
    // still be fetched, unlike with a missing map or action.
    noPs4["controlSchemes"].erase(3);
    PlayerInputActions partial(noPs4.dump());
    EXPECT_EQ(partial.XboxControllerScheme().name, "Xbox Controller");
    engine::LogCapture log;
    EXPECT_THROW(partial.PS4ControllerScheme(), engine::InputDescriptionError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PS4 Controller"));
}

TEST_F(PlayerInputActionsTest, EnablesNothingUntilAskedThenPerMapOrWhole) {
    auto enabledCount = [&] {
        int n = 0;
        // Enabled adds 0 or 1, so the sum is the number of enabled actions.
        for (InputAction* a : actions.Actions()) n += a->Enabled();
        return n;
    };
    EXPECT_EQ(enabledCount(), 0);
    actions.Player.Enable();
    EXPECT_TRUE(actions.Player.enabled());
    EXPECT_FALSE(actions.UI.enabled());
    EXPECT_EQ(enabledCount(), 9);
    // The player map is already enabled at this point; enabling the whole adds the ten UI actions
    // to its nine, which makes 19.
    actions.Enable();
    EXPECT_EQ(enabledCount(), 19);
    // Takes away only the nine player actions and leaves the ten of the UI running.
    actions.Player.Disable();
    EXPECT_EQ(enabledCount(), 10);
    actions.Disable();
    EXPECT_EQ(enabledCount(), 0);
}

TEST_F(PlayerInputActionsTest, ListenersGetEveryPhaseOnceAndGoWhenRemoved) {
    actions.Enable();
    // The cases build on each other: a change is applied on top of the registrations left by the
    // rows before it, so their order matters. For instance, "removed" expects calls on the other
    // listener only because the row above has added it.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> listener, other;
    } cases[] = {
        {"added twice: once",
         [&] {
             actions.Player.AddCallbacks(listener);
             actions.Player.AddCallbacks(listener);
             // A null listener is accepted and ignored; the tap that follows would otherwise reach
             // it.
             actions.Player.AddCallbacks(nullptr);
         },
         kMoveTapped,
         {}},
        {"a second listener", [&] { actions.Player.AddCallbacks(other); }, kMoveTapped, kMoveTapped},
        {"removed", [&] { actions.Player.RemoveCallbacks(listener); }, {}, kMoveTapped},
        {"removing an absent one changes nothing",
         [&] { actions.Player.RemoveCallbacks(listener); },
         {},
         kMoveTapped},
        {"set replaces them all", [&] { actions.Player.SetCallbacks(listener); }, kMoveTapped, {}},
        // W also navigates the UI map, a pass-through action: performed on the press and the release.
        {"the other map's listeners are apart",
         [&] { actions.UI.AddCallbacks(other); },
         kMoveTapped,
         {"OnNavigate performed", "OnNavigate performed"}},
    };
    for (const Case& c : cases) {
        c.change();
        // The same tap after every change, so differences in the records come from the
        // registrations alone.
        TapW();
        // Both records are taken in each round, even where nothing is expected, so that no
        // leftover reaches the next case.
        EXPECT_EQ(listener->Take(), c.listener) << c.what;
        EXPECT_EQ(other->Take(), c.other) << c.what;
    }
    // The UI listener hears its own map: the pointer's position passes through.
    devices.GetMouse().SetPosition({40, 30});
    // At this point one listener is registered with the player map and the other with the UI map,
    // so the pointer may appear in the second record only.
    Step();
    EXPECT_EQ(other->Take(), std::vector<std::string>{"OnPoint performed"});
    EXPECT_EQ(listener->Take(), std::vector<std::string>{});
}

TEST_F(PlayerInputActionsTest, ADestroyedListenerIsNeverCalledAndDisposeEndsThemAll) {
    actions.Enable();
    actions.Player.AddCallbacks(listener);
    actions.Player.AddCallbacks(other);
    // The listener is destroyed without being removed first, so the wrapper itself has to notice
    // that it is gone.
    engine::Destroy(&listener->GetEntity());
    Step();  // destroyed at the end of this frame
    TapW();
    // The surviving listener still gets its three calls, so a dead entry does not stop the
    // delivery to those after it.
    EXPECT_EQ(other->Take(), kMoveTapped);  // and nothing reached the dead one

    // Disposal is tested without removing the remaining listener first; the tap after it must
    // reach nobody.
    actions.Dispose();
    TapW();
    EXPECT_EQ(other->Take(), std::vector<std::string>{});
    EXPECT_EQ(actions.asset(), nullptr);
    // After disposal the accessors return null instead of throwing, so a caller that may run late
    // has to check them.
    EXPECT_EQ(actions.Player.Move(), nullptr);
    EXPECT_EQ(actions.UI.Get(), nullptr);
    EXPECT_FALSE(actions.Player.enabled());
    // Enabling and adding a listener after disposal must pass quietly and bring nothing back.
    actions.Enable();
    actions.Player.AddCallbacks(other);
    EXPECT_TRUE(actions.Actions().empty());
    EXPECT_EQ(actions.FindAction("Move"), nullptr);
    // The second argument turns a missing name from a null result into an exception.
    EXPECT_THROW(actions.FindAction("Move", true), engine::InputDescriptionError);
}
