/*
 * Translates control names to keys and keeps one latched button per key. SetKey feeds a button,
 * Latch steps them all once per frame, and IsPressed reads the latched state.
 */
#include "engine/input/Keyboard.h"

#include <iterator>

#include "engine/input/InputNames.h"

namespace engine {
namespace {
// Control names in Key order.
// clang-format off
constexpr std::string_view kKeyNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "tab", "backspace", "insert", "delete", "home", "end", "pageUp", "pageDown",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "minus", "equals", "leftBracket", "rightBracket", "semicolon", "quote", "comma", "period", "slash", "backslash",
    "backquote",
    "numpadEnter",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// clang-format on
static_assert(std::size(kKeyNames) == kKeyCount, "every key has a control name");
}  // namespace

std::optional<Key> KeyFromControlName(std::string_view name) {
    // The table index is the Key value, so "0" at index 26 is Digit0. The static_assert checks
    // only the count; a changed order in one list must be repeated in the other.
    for (int i = 0; i < kKeyCount; ++i)
        if (SameName(kKeyNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

void Keyboard::SetKey(Key key, bool down) {
    const int i = static_cast<int>(key);
    // Key::Count and values beyond it are ignored, which keeps the index inside keys_.
    if (i < 0 || i >= kKeyCount) return;
    if (keys_[i].Set(down)) MarkUsed();
}

bool Keyboard::IsPressed(Key key) const {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount && keys_[i].current;
}

void Keyboard::Latch(double) {
    for (auto& k : keys_) k.Latch();
}

}  // namespace engine
