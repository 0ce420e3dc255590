/*
 * Follows the shared countdown event and turns the remaining time into an image fill, while
 * BoosterManager calls Activate and Deactivate.
 */
#include "game/rules/BoosterView.h"

#include "game/rules/Booster.h"

void BoosterView::SetFill(float currValue, float maxValue, Booster& booster) {
    if (booster.boosterType != boosterType || !boosterImage) return;
    // With 3 of 12 seconds left the fill is 0.25. The last event of a countdown can carry a
    // remainder slightly below zero.
    boosterImage->SetFillAmount(maxValue > 0.0f ? currValue / maxValue : 0.0f);
}

void BoosterView::Activate() {
    if (!boosterImage) return;
    boosterImage->SetEnabled(true);
    boosterImage->SetFillAmount(1.0f);
}

void BoosterView::Deactivate() {
    if (!boosterImage) return;
    boosterImage->SetEnabled(false);
    boosterImage->SetFillAmount(1.0f);
}

void BoosterView::OnFirstFrame() {
    onTimer_ = Booster::onBoostTimer->Subscribe(
        [this](float current, float total, Booster& booster) { SetFill(current, total, booster); });
}

void BoosterView::OnDestroyed() { onTimer_.Reset(); }
