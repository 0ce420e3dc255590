#pragma once
// Wraps a dropdown of the settings panel: shows a saved choice, then reports the player's changes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"

class UiDropDown : public engine::Component {
public:
    engine::Ref<engine::Dropdown> _dropdown;

    // Shows the option at `currentValue` (brought into the list by the dropdown) without reporting
    // it, then adds `dropdownEvent` to the dropdown's value-changed event. Every call adds its
    // listener again.
    void Construct(std::function<void(int)> dropdownEvent, int currentValue);

    // The index of the chosen option; 0 without a dropdown.
    int Value() const;
    bool HasWidget() const { return _dropdown.Get() != nullptr; }
};
