#include "engine/ui/TextInput.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

namespace engine {

void TextInput::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    Set(text_, true);
}

void TextInput::SetTextComponent(Label* label) {
    label_ = label;
    Show();
}

void TextInput::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void TextInput::Set(std::string_view text, bool notify) {
    std::string clean = Utf8::Printable(text, limit_);
    if (clean == text_) return;
    text_ = std::move(clean);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void TextInput::Show() {
    if (Label* label = label_.Get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

bool TextInput::IsFocused() const { return editor_ && editor_->Focused() == this; }

void TextInput::OnPointerClick(const PointerEventData& /*data*/) { OnSubmit(); }

void TextInput::OnSubmit() {
    EventSystem* events = EventSystem::Current();
    if (!IsInteractable() || !events || IsFocused()) return;
    textBeforeEdit_ = text_;
    editor_ = events;
    events->SetFocus(this);
}

void TextInput::OnTextTyped(std::string_view utf8) {
    if (IsInteractable()) Set(text_ + std::string(utf8), true);
}

void TextInput::OnEditKey(EditKey key) {
    if (!IsInteractable()) return;
    switch (key) {
        case EditKey::Backspace: {
            std::size_t end = text_.size();
            while (end > 0 && (static_cast<unsigned char>(text_[end - 1]) & 0xC0) == 0x80) --end;
            if (end > 0) Set(std::string_view(text_).substr(0, end - 1), true);
            break;
        }
        case EditKey::Cancel:
            Set(textBeforeEdit_, true);
            [[fallthrough]];
        case EditKey::Submit:
            if (EventSystem* events = editor_.Get()) events->SetFocus(nullptr);
            break;
    }
}

void TextInput::OnFocusLost() {
    editor_.Reset();
    onEndEdit.Invoke(text_);
}

void TextInput::OnDeactivate() {
    Selectable::OnDeactivate();
    // A hidden field ends its edit: the focus it holds is given up.
    if (EventSystem* events = editor_.Get()) events->SetFocus(nullptr);
}

}  // namespace engine
