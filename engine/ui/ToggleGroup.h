#pragma once
// Keeps at most one of its toggles on (Toggle.h). Toggles join through Toggle::SetGroup.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    // Whether the toggle that is on may be turned off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The live toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // `on` has just been turned on: every other toggle goes off.
    void NotifyToggleOn(Toggle& on, bool notify);
    void TurnOff(const Toggle* except, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
