#pragma once
// An on/off switch the player flips by clicking it or submitting it while selected. Its graphic (a check
// mark) is shown while it is on. onValueChanged is raised only on a real change; SetIsOnWithoutNotify changes
// it silently.
//
// In a group (ToggleGroup.h) at most one toggle is on: turning one on turns the others off, each
// raising its own change, and unless the group allows switching off, the one that is on cannot be
// turned off (a click on it changes nothing).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    BoundEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // Joining a group while on turns the group's other toggles off.
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
