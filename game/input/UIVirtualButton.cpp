/*
 * Forwards pointer events to the button's two bound events and remembers which pointers are down,
 * so that deactivation can report a release that would otherwise be missing.
 */
#include "game/input/UIVirtualButton.h"

void UIVirtualButton::OnPointerDown(const engine::PointerEventData& eventData) {
    heldBy_.insert(eventData.pointerId);
    buttonStateOutputEvent.Invoke(true);
}

void UIVirtualButton::OnPointerUp(const engine::PointerEventData& eventData) {
    heldBy_.erase(eventData.pointerId);
    buttonStateOutputEvent.Invoke(false);
}

void UIVirtualButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    buttonClickOutputEvent.Invoke();
}

void UIVirtualButton::OnDeactivate() {
    if (heldBy_.empty()) return;
    // Several pointers held at deactivation are cleared together and give a single release.
    heldBy_.clear();
    buttonStateOutputEvent.Invoke(false);
}
