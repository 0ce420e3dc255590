#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyLook();
}

Graphic* Selectable::TargetGraphic() const {
    if (targetSet_) return targetGraphic_.Get();
    return GetEntity().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color(1.0f));
    targetGraphic_ = graphic;
    targetSet_ = true;
    ApplyLook();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyLook();
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressedBy_.empty() ? SelectionState::Normal : SelectionState::Pressed;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    pressedBy_.insert(data.pointerId);
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    pressedBy_.erase(data.pointerId);
    ApplyLook();
}

void Selectable::OnActivate() { ApplyLook(); }

void Selectable::OnDeactivate() {
    pressedBy_.clear();
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    switch (CurrentState()) {
        case SelectionState::Normal:
            graphic->SetTint(colors_.normalColor);
            break;
        case SelectionState::Pressed:
            graphic->SetTint(colors_.pressedColor);
            break;
        case SelectionState::Disabled:
            graphic->SetTint(colors_.disabledColor);
            break;
    }
}

}  // namespace engine
