#include "game/widgets/NoThanksButton.h"

void NoThanksButton::SetButtonState(bool isActive) {
    if (engine::Button* button = _button.Get()) button->SetInteractable(isActive);
    if (engine::Label* text = _text.Get()) text->SetEnabled(isActive);
}

void NoThanksButton::OnActivate() {
    SetButtonState(false);
    wait_ = StartRoutine(WaitAndEnable());
}

// Only the component being disabled leaves its routines running; a wait left over would unlock the
// button early after the next enabling.
void NoThanksButton::OnDeactivate() {
    StopRoutine(wait_);
    wait_ = 0;
}

engine::Routine NoThanksButton::WaitAndEnable() {
    co_await engine::WaitRealSeconds{kDelaySeconds};
    SetButtonState(true);
}
