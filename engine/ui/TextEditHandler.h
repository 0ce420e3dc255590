#pragma once
// Keyboard text for the UI element that has the event system's focus (a text input the player
// clicked). The window hands over typed text as UTF-8 and the editing keys; the event system passes
// them to the focused element only.
#include <string_view>

namespace engine {

enum class EditKey {
    Backspace,  // removes the last character
    Submit,     // Enter: ends the edit
    Cancel,     // Escape: puts back the text the edit began with, and ends it
};

class TextEditHandler {
public:
    virtual ~TextEditHandler() = default;
    virtual void OnTextTyped(std::string_view utf8) = 0;
    virtual void OnEditKey(EditKey key) = 0;
    // The focus moved elsewhere (another element, a press outside, or nothing).
    virtual void OnFocusLost() = 0;
};

}  // namespace engine
