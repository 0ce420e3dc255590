#pragma once
// The keyboard: key down and up by Key, fed by the window (from SDL scancodes) or by tests.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Insert, Delete, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    NumpadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key a control path names ("w", "space", "upArrow", "leftShift", "1", "numpadEnter", "f5"),
// compared without regard to case.
std::optional<Key> KeyFromControlName(std::string_view name);

class Keyboard final : public InputDevice {
public:
    explicit Keyboard(InputDevices& owner) : InputDevice(owner, InputDeviceKind::Keyboard, 0, true) {}

    void SetKey(Key key, bool down);
    // This frame's state.
    bool IsPressed(Key key) const;

private:
    void Latch(double now) override;
    std::array<LatchedButton, kKeyCount> keys_{};
};

}  // namespace engine
