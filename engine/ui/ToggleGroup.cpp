/*
 * Holds references that may outlive their toggles, so joining and leaving prune the dead ones and
 * ActiveToggles skips them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn() && t->Group() == this) on.push_back(t.Get());
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) { TurnOff(&on, notify); }

void ToggleGroup::SetAllTogglesOff(bool notify) { TurnOff(nullptr, notify); }

void ToggleGroup::TurnOff(const Toggle* except, bool notify) {
    const bool allowed = allowSwitchOff;
    // Toggle::Set refuses to go off while this flag is false, so it is raised for the loop and
    // then put back. With A on, turning B on calls A's Set(false), which now passes, and leaves
    // only B on.
    allowSwitchOff = true;  // the group's own switching off is always allowed
    for (Toggle* t : ActiveToggles())
        if (t != except) t->Set(false, notify);
    allowSwitchOff = allowed;
}

}  // namespace engine
