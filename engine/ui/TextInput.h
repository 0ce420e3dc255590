#pragma once
// A one-line text field. A click, or Submit while it is selected, gives it the event system's
// focus; from then on the text the window hands over (EventSystem::TypeText, UTF-8) is added at its
// end and Backspace removes its last character. Enter, a press anywhere else, hiding the field or
// giving the focus elsewhere ends the edit; Escape first puts back the text the edit began with.
//
// The text is always valid UTF-8 of printable characters: control characters and malformed bytes,
// typed or set, are dropped. The character limit counts characters (code points), 0 for none;
// typed text beyond it is cut off. onValueChanged is raised on every real change of the text,
// onEndEdit with the text when an edit ends. The text shows on the text label, the placeholder
// (a hint graphic) while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditHandler.h"

namespace engine {

class EventSystem;
class Graphic;
class Label;

class TextInput : public Selectable, public PointerClickHandler, public TextEditHandler {
public:
    BoundEvent<const std::string&> onValueChanged;
    BoundEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    int CharacterLimit() const { return limit_; }
    // Negative counts as 0; a text longer than the new limit is cut, with a change.
    void SetCharacterLimit(int limit);

    Label* TextComponent() const { return label_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnTextTyped(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    void OnFocusLost() override;
    void OnDeactivate() override;

private:
    void Set(std::string_view text, bool notify);
    void Show();

    std::string text_;
    int limit_ = 0;
    Ref<Label> label_;
    Ref<Graphic> placeholder_;
    Ref<EventSystem> editor_;  // the event system that gave the focus, while the edit lasts
    std::string textBeforeEdit_;
};

}  // namespace engine
