/*
 * Shows a saved index on a dropdown and then subscribes the caller; a missing dropdown is logged
 * and nothing is bound.
 */
#include "game/widgets/UiDropDown.h"

#include "engine/core/Log.h"

void UiDropDown::Construct(std::function<void(int)> dropdownEvent, int currentValue) {
    engine::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown) {
        engine::Log::Error(engine::Str("UiDropDown '", Name(), "': no dropdown to show ", currentValue));
        return;
    }
    dropdown->SetValueWithoutNotify(currentValue);
    dropdown->onValueChanged.AddListener(std::move(dropdownEvent));
}

// Index 0 is also a real choice, so callers need HasWidget to tell the two apart.
int UiDropDown::Value() const { return _dropdown ? _dropdown->Value() : 0; }
