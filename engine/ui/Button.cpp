/*
 * Sends clicks through OnSubmit, so one interactable check covers both.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*data*/) { OnSubmit(); }

void Button::OnSubmit() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
