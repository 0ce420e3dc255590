/*
 * The switch changes only in Set, which asks the group before going off and tells it after going
 * on; a click takes the same path as a submit.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    group_ = group;
    if (!group) return;
    group->Join(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowCheck();
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->allowSwitchOff) return;  // the group keeps its one toggle on
    // The new state is stored before the group is told, so listeners of the toggles it turns off
    // already see this one on; their events come before this one's.
    isOn_ = on;
    ShowCheck();
    if (on && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

}  // namespace engine
