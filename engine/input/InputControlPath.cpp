/*
 * Turns the text of a control path into the controls it names. ResolveControlPath reads the device
 * part, cuts the rest at each '/' and gives the segments to ResolveOn, which picks a resolver by
 * layout. The resolver matches the leading segment and leaves what follows to VectorControl or
 * ButtonControl, which append the result. Resolvers only answer true or false; the reason for a
 * failure is worded in ResolveControlPath. Segments are views into the caller's path and must not
 * outlive it.
 */
#include "engine/input/InputControlPath.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputNames.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace engine {
namespace {

using Segments = std::vector<std::string_view>;

// A name listed here ends resolution with no controls and no problem text. To support such a
// layout, take it out of this list and add it to IsKnownLayout and ResolveOn, and to the list for
// "*" if that should cover it.
constexpr std::string_view kAbsentLayouts[] = {
    "Pen",           "Joystick",         "XRController",     "XRHMD",
    "TrackedDevice", "XInputController", "DualShockGamepad", "Sensor",
    "Accelerometer", "Gyroscope",
};

bool IsAbsentLayout(std::string_view layout) {
    for (auto a : kAbsentLayouts)
        if (SameName(a, layout)) return true;
    return false;
}

// The size test comes first, so front() and back() are never called on an empty segment. For the
// usage "Submit", "{Submit}" has 6 + 2 characters and the six after the brace are compared.
bool IsUsage(std::string_view segment, std::string_view usage) {
    return segment.size() == usage.size() + 2 && segment.front() == '{' && segment.back() == '}' &&
           SameName(segment.substr(1, usage.size()), usage);
}

std::optional<InputControlPart> PartNamed(std::string_view name) {
    constexpr std::pair<std::string_view, InputControlPart> kParts[] = {
        {"x", InputControlPart::X},       {"y", InputControlPart::Y},
        {"up", InputControlPart::Up},     {"down", InputControlPart::Down},
        {"left", InputControlPart::Left}, {"right", InputControlPart::Right},
    };
    for (auto [text, part] : kParts)
        if (SameName(text, name)) return part;
    return std::nullopt;
}

// A vector control with an optional part segment after it.
template <class Id>
bool VectorControl(InputControl c, Id control, const Segments& rest, std::vector<InputControl>& out) {
    // `c` is a copy that already carries the device and slot set by the caller. "leftStick" stays
    // a whole Vector2, "leftStick/x" becomes an Axis with part X, and "leftStick/x/y" is refused
    // here.
    if (rest.size() > 1) return false;
    c.control = static_cast<int>(control);
    c.kind = InputControlKind::Vector2;
    if (rest.size() == 1) {
        auto part = PartNamed(rest[0]);
        // Nothing has been appended yet, so an unknown part leaves `out` as it was.
        if (!part) return false;
        c.part = *part;
        c.kind = InputControlKind::Axis;
    }
    out.push_back(c);
    return true;
}

// A button or axis without parts; `code` picks the button of a device's button control.
template <class Id>
bool ButtonControl(InputControl c, Id control, int code, const Segments& rest, std::vector<InputControl>& out,
                   InputControlKind kind = InputControlKind::Button) {
    // These controls have no parts, so "leftButton/x" is refused instead of the extra segment
    // being ignored.
    if (!rest.empty()) return false;
    c.control = static_cast<int>(control);
    c.code = code;
    c.kind = kind;
    out.push_back(c);
    return true;
}

bool ResolveKeyboard(const Segments& s, std::vector<InputControl>& out) {
    InputControl c;
    c.device = InputDeviceKind::Keyboard;
    // Changes the shared `c` but appends a copy, so two calls leave two separate controls in
    // `out`.
    auto key = [&](Key k) {
        c.control = static_cast<int>(k);
        out.push_back(c);
    };
    // A key is exactly one segment. This also makes s[0] valid below.
    if (s.size() != 1) return false;
    if (IsUsage(s[0], "Submit")) {
        key(Key::Enter);
        key(Key::NumpadEnter);
        return true;
    }
    if (IsUsage(s[0], "Cancel")) {
        key(Key::Escape);
        return true;
    }
    auto k = KeyFromControlName(s[0]);
    if (!k) return false;
    key(*k);
    return true;
}

// With `pointer` set, only the names a mouse shares with a touch are accepted: position, delta and
// press.
bool ResolveMouse(const Segments& s, std::vector<InputControl>& out, bool pointer) {
    if (s.empty()) return false;
    InputControl c;
    c.device = InputDeviceKind::Mouse;
    // Needs the check for an empty list above, since begin() + 1 would otherwise pass the end.
    const Segments rest(s.begin() + 1, s.end());
    const std::string_view name = s[0];
    if (SameName(name, "position")) return VectorControl(c, MouseControl::Position, rest, out);
    if (SameName(name, "delta")) return VectorControl(c, MouseControl::Delta, rest, out);
    auto button = [&](MouseButton b) { return ButtonControl(c, MouseControl::Button, int(b), rest, out); };
    // "press" and "leftButton" give the same control, but only "press" is open to a pointer path.
    if (SameName(name, "press")) return button(MouseButton::Left);
    // Names tested above this line are valid for a pointer, names below it only for a mouse, so
    // the order of the tests matters.
    if (pointer) return false;
    if (SameName(name, "scroll")) return VectorControl(c, MouseControl::Scroll, rest, out);
    constexpr std::pair<std::string_view, MouseButton> kButtons[] = {
        {"leftButton", MouseButton::Left},     {"rightButton", MouseButton::Right},
        {"middleButton", MouseButton::Middle}, {"forwardButton", MouseButton::Forward},
        {"backButton", MouseButton::Back},
    };
    for (auto [text, b] : kButtons)
        if (SameName(name, text)) return button(b);
    return false;
}

// The caller chooses the slot and this adds the device and control. An empty list means the path
// stopped at the touch, as in "<Touchscreen>/touch3", which names no control to read.
bool ResolveTouchControl(InputControl c, const Segments& s, std::vector<InputControl>& out) {
    if (s.empty()) return false;
    const Segments rest(s.begin() + 1, s.end());
    c.device = InputDeviceKind::Touchscreen;
    const std::string_view name = s[0];
    if (SameName(name, "position")) return VectorControl(c, TouchControl::Position, rest, out);
    if (SameName(name, "delta")) return VectorControl(c, TouchControl::Delta, rest, out);
    if (SameName(name, "startPosition")) return VectorControl(c, TouchControl::StartPosition, rest, out);
    if (SameName(name, "press")) return ButtonControl(c, TouchControl::Press, 0, rest, out);
    if (SameName(name, "tap")) return ButtonControl(c, TouchControl::Tap, 0, rest, out);
    return false;
}

// "touch3" gives 3; anything else (including "touch10", past the last slot) gives nullopt.
std::optional<int> TouchSlot(std::string_view name) {
    // Exactly five letters and one digit, so "touch" and "touch10" fail on length and name[5]
    // exists.
    if (name.size() != 6 || !SameName(name.substr(0, 5), "touch")) return std::nullopt;
    const char d = name[5];
    if (d < '0' || d > '9' || d - '0' >= Touchscreen::kSlotCount) return std::nullopt;
    return d - '0';
}

bool ResolveTouchscreen(const Segments& s, std::vector<InputControl>& out, bool pointer) {
    if (s.empty()) return false;
    InputControl c;
    // The primary touch is the default; only "touch*" and a numbered touch replace it.
    c.slot = InputControl::kPrimaryTouch;
    const Segments rest(s.begin() + 1, s.end());
    if (pointer) {
        // A pointer's position, delta and press are the primary touch's.
        if (!SameName(s[0], "position") && !SameName(s[0], "delta") && !SameName(s[0], "press")) return false;
        return ResolveTouchControl(c, s, out);
    }
    if (SameName(s[0], "primaryTouch")) return ResolveTouchControl(c, rest, out);
    if (SameName(s[0], "touch*")) {
        // Appends one control per slot. The same segments succeed or fail alike for every slot, so
        // a failure comes at the first one, before anything is appended.
        for (int slot = 0; slot < Touchscreen::kSlotCount; ++slot) {
            c.slot = slot;
            if (!ResolveTouchControl(c, rest, out)) return false;
        }
        return true;
    }
    if (auto slot = TouchSlot(s[0])) {
        c.slot = *slot;
        return ResolveTouchControl(c, rest, out);
    }
    // Reached by names without a touch in front, such as "position", which is why `s` is passed
    // here and not `rest`. "touch10" also lands here and fails, as no control has that name.
    return ResolveTouchControl(c, s, out);
}

bool ResolveGamepad(const Segments& s, std::vector<InputControl>& out) {
    if (s.empty()) return false;
    InputControl c;
    c.device = InputDeviceKind::Gamepad;
    const Segments rest(s.begin() + 1, s.end());
    const std::string_view name = s[0];
    // Takes the remaining segments as an argument because a d-pad direction has already used its
    // own up and must pass an empty list.
    auto button = [&](GamepadButton b, const Segments& after) {
        return ButtonControl(c, GamepadControl::Button, int(b), after, out);
    };
    // A usage stands alone: "{Submit}/x" skips both tests and fails further down as an unknown
    // name.
    if (s.size() == 1 && IsUsage(name, "Submit")) return button(GamepadButton::South, rest);
    if (s.size() == 1 && IsUsage(name, "Cancel")) return button(GamepadButton::East, rest);
    if (SameName(name, "leftStick")) return VectorControl(c, GamepadControl::LeftStick, rest, out);
    if (SameName(name, "rightStick")) return VectorControl(c, GamepadControl::RightStick, rest, out);
    if (SameName(name, "dpad")) {
        // The d-pad's half-axes are its four buttons.
        constexpr std::pair<std::string_view, GamepadButton> kDirections[] = {
            {"up", GamepadButton::DpadUp},
            {"down", GamepadButton::DpadDown},
            {"left", GamepadButton::DpadLeft},
            {"right", GamepadButton::DpadRight},
        };
        // "dpad/up" becomes the DpadUp button, read as pressed or not, while "dpad/x" matches no
        // direction and goes on to VectorControl as an axis.
        if (rest.size() == 1)
            for (auto [text, b] : kDirections)
                if (SameName(rest[0], text)) return button(b, {});
        return VectorControl(c, GamepadControl::Dpad, rest, out);
    }
    // Marked as Axis although it has no parts; the 0 is a filler, since `code` only counts for the
    // Button control.
    if (SameName(name, "leftTrigger"))
        return ButtonControl(c, GamepadControl::LeftTrigger, 0, rest, out, InputControlKind::Axis);
    if (SameName(name, "rightTrigger"))
        return ButtonControl(c, GamepadControl::RightTrigger, 0, rest, out, InputControlKind::Axis);
    constexpr std::pair<std::string_view, GamepadButton> kButtons[] = {
        {"buttonSouth", GamepadButton::South},
        {"buttonEast", GamepadButton::East},
        {"buttonWest", GamepadButton::West},
        {"buttonNorth", GamepadButton::North},
        {"leftShoulder", GamepadButton::LeftShoulder},
        {"rightShoulder", GamepadButton::RightShoulder},
        {"start", GamepadButton::Start},
        {"select", GamepadButton::Select},
        {"leftStickPress", GamepadButton::LeftStickPress},
        {"rightStickPress", GamepadButton::RightStickPress},
    };
    for (auto [text, b] : kButtons)
        if (SameName(name, text)) return button(b, rest);
    return false;
}

// Resolves the segments on one layout; false when the layout has no such control.
bool ResolveOn(std::string_view layout, const Segments& s, std::vector<InputControl>& out) {
    if (SameName(layout, "Keyboard")) return ResolveKeyboard(s, out);
    if (SameName(layout, "Mouse")) return ResolveMouse(s, out, false);
    if (SameName(layout, "Gamepad")) return ResolveGamepad(s, out);
    if (SameName(layout, "Touchscreen")) return ResolveTouchscreen(s, out, false);
    if (SameName(layout, "Pointer")) {
        // A pointer control must exist on both devices. Collecting in `both` keeps the mouse's
        // control out of `out` when the touchscreen refuses. "<Pointer>/position/x" gives the
        // mouse's control first, then the primary touch's.
        std::vector<InputControl> both;
        if (!ResolveMouse(s, both, true) || !ResolveTouchscreen(s, both, true)) return false;
        out.insert(out.end(), both.begin(), both.end());
        return true;
    }
    return false;
}

// Has to list the same layouts as ResolveOn. One missing here is reported as unknown before
// ResolveOn is tried.
bool IsKnownLayout(std::string_view layout) {
    for (auto known : {"Keyboard", "Mouse", "Gamepad", "Touchscreen", "Pointer"})
        if (SameName(layout, known)) return true;
    return false;
}

}  // namespace

// The result is a view into `devicePath`. In "<XRController>{LeftHand}" the brackets are at 0 and
// 13, so 12 characters from index 1 are returned and the usage is left out.
std::string_view DevicePathLayout(std::string_view devicePath) {
    const auto open = devicePath.find('<');
    const auto close = devicePath.find('>');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return devicePath.substr(open + 1, close - open - 1);
}

ResolvedControlPath ResolveControlPath(std::string_view path) {
    ResolvedControlPath result;
    // Clears the controls, so a result with a problem never carries a partial list.
    auto fail = [&](std::string why) {
        result.controls.clear();
        result.problem = std::move(why);
        return result;
    };
    // The device part: "<Layout>" (maybe with a "{usage}" of the device) or "*".
    std::string_view layout;
    // Index of the first character after the device part, where the segments begin.
    std::size_t pos = 0;
    bool anyLayout = false;
    if (path.starts_with('*')) {
        anyLayout = true;
        pos = 1;
    } else if (path.starts_with('<')) {
        const auto close = path.find('>');
        if (close == std::string_view::npos) return fail("the device part has no closing '>'");
        layout = path.substr(1, close - 1);
        pos = close + 1;
        // A usage on an absent device stays silent like the device itself; on any other layout it
        // is a problem, because ignoring it would bind more devices than the path asks for.
        if (pos < path.size() && path[pos] == '{') {
            if (IsAbsentLayout(layout)) return result;
            return fail("devices are not told apart by usage here");
        }
    } else {
        return fail("a path starts with <Layout> or *");
    }
    if (!anyLayout && IsAbsentLayout(layout)) return result;  // a device this platform does not have
    if (!anyLayout && !IsKnownLayout(layout)) return fail(Str("unknown device layout '", layout, "'"));

    Segments segments;
    // For "<Gamepad>/leftStick/x", pos starts at 9 and the next '/' is at 19, giving "leftStick"
    // (9 characters from 10). pos moves to 19, "x" is the last segment and pos becomes the path's
    // size. A trailing '/' gives an empty segment and fails.
    while (pos < path.size()) {
        if (path[pos] != '/') return fail("controls are separated by '/'");
        const auto next = path.find('/', pos + 1);
        const auto segment =
            path.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
        if (segment.empty()) return fail("an empty control name");
        segments.push_back(segment);
        pos = next == std::string_view::npos ? path.size() : next;
    }
    if (segments.empty()) return fail("the path names no control");

    if (anyLayout) {
        bool any = false;
        for (auto known : {"Keyboard", "Mouse", "Gamepad", "Touchscreen"}) {
            std::vector<InputControl> found;
            if (ResolveOn(known, segments, found)) {
                any = true;
                result.controls.insert(result.controls.end(), found.begin(), found.end());
            }
        }
        if (!any) return fail("no device has this control");
        return result;
    }
    if (!ResolveOn(layout, segments, result.controls))
        return fail(Str("no control of this name on ", layout));
    return result;
}

}  // namespace engine
