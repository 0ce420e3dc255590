/*
 * Builds panels from entities in a world: a canvas holding a box, a title, a body and up to two
 * buttons. Centre panels are modal: a ModalInput on the root captures the input devices while it
 * is active, reads keyboard and gamepads itself and passes presses on to the panel. Modal panels
 * of one world form a stack in which only the newest reacts. Panels at the top and bottom capture
 * nothing. Wording comes through a lookup shared by the whole program, with English as the
 * fallback.
 */
#include "engine/services/OverlayPanel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr int kOverlaySortOrder = 10000;

// The static is made at first use, so it exists whichever of SetPanelTexts and PanelText is called
// first.
PanelTextLookup& TextLookup() {
    static PanelTextLookup lookup;
    return lookup;
}

// On a modal panel's root: holds the input while the panel is open and reads the keys for it.
class ModalInput final : public Component {
public:
    Ref<Button> cancel;  // what Escape and B press

    void OnActivate() override {
        // Tested before the push, so only the first open panel frees the cursor; the last one to
        // go hands it back in OnDeactivate.
        if (Open().empty()) Application::Services().SetCursorHeldFree(true);
        Open().push_back(this);
        // Each Capture is matched by one Release in OnDeactivate, so stacked panels each hold the
        // input once.
        InputDevices::Of(GetWorld()).Capture();
        Remember();  // a key already down (the one that opened the panel) presses nothing
    }
    void OnDeactivate() override {
        auto& open = Open();
        // Removed by value rather than popped, because a panel lower in the stack may go first.
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        InputDevices::Of(GetWorld()).Release();
        if (open.empty()) Application::Services().SetCursorHeldFree(false);
    }
    void OnFrame() override {
        const Inputs now = Read();
        const Inputs before = last_;
        // Updated before the test for the newest panel, so a covered panel keeps up with the keys.
        // One held since then doesn't count as a fresh press when the panel is on top again.
        last_ = now;
        if (Open().empty() || Open().back() != this) return;
        // True only in the frame an input goes down: a held arrow moves one step and doesn't
        // repeat.
        auto pressed = [&](Input i) { return now[i] && !before[i]; };
        EventSystem* events = EventSystem::Current();
        if (pressed(kCancel)) {
            // Cancel calls the button directly, so it works without an event system, unlike submit
            // and navigation below. It also wins over them in the same frame, even if there is no
            // button to press or it is disabled.
            if (Button* b = cancel.Get(); b && b->IsInteractable()) b->OnSubmit();
            return;
        }
        if (!events) return;
        if (pressed(kSubmit)) {
            events->Submit();
            return;
        }
        // The order must match kUp to kRight in the enum: kLeft is 4 and kUp is 2, so left takes
        // index 2, {-1, 0}.
        const glm::vec2 steps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        for (int i = kUp; i <= kRight; ++i)
            if (pressed(static_cast<Input>(i))) events->Navigate(steps[i - kUp]);
    }

private:
    // The four directions must stay consecutive, since OnFrame loops over them, and kInputCount
    // must stay last, as it sizes the array.
    enum Input { kSubmit, kCancel, kUp, kDown, kLeft, kRight, kInputCount };
    using Inputs = std::array<bool, kInputCount>;

    // The open modal panels of this panel's world, the newest last.
    std::vector<ModalInput*>& Open() const {
        // Shared by all ModalInput components, with one list for each world. The pointers aren't
        // owned; OnDeactivate has to take each one out before its component goes.
        static PerWorld<std::vector<ModalInput*>> open;
        return open.Of(GetWorld());
    }
    void Remember() { last_ = Read(); }
    Inputs Read() {
        InputDevices& devices = InputDevices::Of(GetWorld());
        const Keyboard& k = devices.GetKeyboard();
        Inputs in{};
        auto key = [&](std::initializer_list<Key> keys) {
            return std::any_of(keys.begin(), keys.end(), [&](Key key) { return k.IsPressed(key); });
        };
        in[kSubmit] = key({Key::Enter, Key::NumpadEnter, Key::Space});
        in[kCancel] = key({Key::Escape});
        in[kUp] = key({Key::UpArrow, Key::W});
        in[kDown] = key({Key::DownArrow, Key::S});
        in[kLeft] = key({Key::LeftArrow, Key::A});
        in[kRight] = key({Key::RightArrow, Key::D});
        // Connected pads are merged with the keyboard into one state, so an input held on one
        // device hides a new press of it on another.
        for (int i = 0; i < devices.GamepadCount(); ++i) {
            const Gamepad& pad = devices.GamepadAt(i);
            if (!pad.Connected()) continue;
            const glm::vec2 stick = pad.Stick(GamepadStick::Left);
            in[kSubmit] = in[kSubmit] || pad.IsPressed(GamepadButton::South);
            in[kCancel] = in[kCancel] || pad.IsPressed(GamepadButton::East);
            // The stick counts as held beyond half its range and must come back to 0.5 or less
            // before it can step again.
            in[kUp] = in[kUp] || pad.IsPressed(GamepadButton::DpadUp) || stick.y > 0.5f;
            in[kDown] = in[kDown] || pad.IsPressed(GamepadButton::DpadDown) || stick.y < -0.5f;
            in[kLeft] = in[kLeft] || pad.IsPressed(GamepadButton::DpadLeft) || stick.x < -0.5f;
            in[kRight] = in[kRight] || pad.IsPressed(GamepadButton::DpadRight) || stick.x > 0.5f;
        }
        return in;
    }

    Inputs last_{};
};

RectTransform* Place(Entity* e, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size) {
    auto* rt = e->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}
Label* MakeLabel(World& world, Entity* parent, const char* name, glm::vec2 position, glm::vec2 size,
                 float fontSize) {
    Entity* e = world.CreateEntity(name, parent);
    Place(e, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = e->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}
}  // namespace

OverlayPanel OverlayPanel::Build(World& world, const std::string& name, PanelPlace place,
                                 const std::string& buttonText, const std::string& secondButtonText) {
    const bool modal = place == PanelPlace::Center;
    OverlayPanel panel;
    Entity* root = world.CreateEntity(name);
    // Keeps the panel up across a scene change, so whoever built it has to call Close.
    world.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortOrder(kOverlaySortOrder);
    canvas->SetScaleMode(CanvasScaleMode::Expand);  // the whole panel on any window shape
    panel.root = root;

    if (modal) {
        Entity* dim = world.CreateEntity("Dim", root);
        // Anchors in opposite corners with no extra size stretch the dimming over the whole
        // canvas.
        Place(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        dim->AddComponent<Image>()->SetColor({0, 0, 0, 0.75f});
    }
    Entity* box = world.CreateEntity("Box", root);
    panel.box = box;
    const glm::vec2 boxSize = modal ? glm::vec2(900, 520) : glm::vec2(900, 160);
    if (place == PanelPlace::Center) Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, boxSize);
    // The anchor lies on the window's edge and the offset points inwards, so the strip keeps its
    // distance on any window height; the bottom strip mirrors this.
    if (place == PanelPlace::Top) Place(box, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -100}, boxSize);
    if (place == PanelPlace::Bottom) Place(box, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 100}, boxSize);
    auto* boxImage = box->AddComponent<Image>();
    boxImage->SetColor({0.12f, 0.14f, 0.2f, 0.95f});
    // Clicks on a toast or banner box go through to what lies beneath; a modal box stops them.
    boxImage->SetRaycastTarget(modal);

    panel.title =
        MakeLabel(world, box, "Title", {0, modal ? 180.0f : 40.0f}, {860, 80}, modal ? 54.0f : 40.0f);
    panel.body =
        MakeLabel(world, box, "Body", {0, modal ? 30.0f : -30.0f}, {860, 160}, modal ? 38.0f : 30.0f);
    auto addButton = [&](const std::string& text, float x, Ref<Button>& button, Ref<Label>& label) {
        Entity* b = world.CreateEntity("Button", box);
        Place(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -170}, {360, 110});
        b->AddComponent<Image>()->SetColor({0.95f, 0.75f, 0.2f, 1});
        button = b->AddComponent<Button>();
        label = MakeLabel(world, b, "Text", {0, 0}, {340, 100}, 40.0f);
        label->SetText(text);
        label->SetColor({0.1f, 0.1f, 0.1f, 1});
    };
    const bool two = !secondButtonText.empty();
    // Two buttons sit 400 apart and are 360 wide, which leaves 40 between them; a single one is
    // centred.
    if (!buttonText.empty()) addButton(buttonText, two ? -200.0f : 0.0f, panel.button, panel.buttonLabel);
    if (two) addButton(secondButtonText, 200.0f, panel.secondButton, panel.secondButtonLabel);
    // With two buttons, cancel presses the second, so the refusing choice belongs there. Without
    // any button the reference stays empty and cancel does nothing.
    if (modal) root->AddComponent<ModalInput>()->cancel = two ? panel.secondButton : panel.button;
    return panel;
}

Label* OverlayPanel::AddLabel(World& world, const char* name, glm::vec2 position, glm::vec2 size,
                              float fontSize) {
    Entity* parent = box.Get();
    // Gives null when the box no longer exists.
    return parent ? MakeLabel(world, parent, name, position, size, fontSize) : nullptr;
}

void SetPanelTexts(PanelTextLookup lookup) { TextLookup() = std::move(lookup); }

std::string PanelText(std::string_view key, std::string_view english) {
    // An unset lookup tests false, and an empty result counts as a missing text; both lead to the
    // English words.
    if (const PanelTextLookup& lookup = TextLookup()) {
        std::string text = lookup(key);
        if (!text.empty()) return text;
    }
    return std::string(english);
}

void OverlayPanel::Close() {
    // Closing twice, or closing a panel never built, does nothing, because the root is then empty;
    // callers needn't test IsOpen first.
    if (Entity* e = root.Get()) e->GetWorld().Destroy(e);
    root.Reset();
}

}  // namespace engine
