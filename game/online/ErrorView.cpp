/*
 * Switches the error panel on with a text and off again, checking each widget reference first, so
 * a close raises its event, which unlocks the lobby's buttons, even with no panel set.
 */
#include "game/online/ErrorView.h"

void ErrorView::OnFirstFrame() {
    if (auto* button = closeButton.Get()) button->onClick.AddListener(*this, [this] { CloseError(); });
}

void ErrorView::ShowError(const std::string& errorMes) {
    if (auto* panel = errorViewObject.Get()) panel->SetActive(true);
    if (auto* label = errorText.Get()) label->SetText(errorMes);
}

void ErrorView::CloseError() {
    if (auto* panel = errorViewObject.Get()) panel->SetActive(false);
    onCloseError->Raise();
}

bool ErrorView::IsShown() const {
    auto* panel = errorViewObject.Get();
    return panel && panel->ActiveSelf();
}
