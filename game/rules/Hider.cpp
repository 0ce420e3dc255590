/*
 * Feeds hiding places, Invisible boosters and direct calls into one count of reasons. Only the
 * steps from 0 to 1 and from 1 to 0 change the layer and raise an event.
 */
#include "game/rules/Hider.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "game/game/Layers.h"
#include "game/rules/Booster.h"

void Hider::Hide() {
    if (reasons_++ > 0) return;
    // Read for the first reason only: at a second one the entity is already on the hiding layer,
    // and Show would then restore that.
    _oldLayer = GetEntity().Layer();
    GetEntity().SetLayer(Layers::Hide);
    OnHide.Invoke();
}

void Hider::Show() {
    if (reasons_ == 0) return;
    if (--reasons_ > 0) return;
    GetEntity().SetLayer(_oldLayer);
    OnShow.Invoke();
}

void Hider::DropGoneBoosters() {
    for (auto it = boosters_.begin(); it != boosters_.end();) {
        if (*it) {
            ++it;
            continue;
        }
        it = boosters_.erase(it);
        Show();
    }
}

void Hider::ApplyBooster(float /*value*/, Booster& booster) {
    // Comes before the kind test, so an event from any kind of booster ends the reasons of
    // destroyed ones.
    DropGoneBoosters();
    if (booster.boosterType != BoostType::Invisible) return;
    // A restart raises the start event again, but one stop event ends only one reason, so a second
    // Hide here would never be undone.
    if (std::find(boosters_.begin(), boosters_.end(), &booster) != boosters_.end()) return;
    boosters_.emplace_back(&booster);
    Hide();
}

void Hider::StopApplyBooster(Booster& booster) {
    DropGoneBoosters();
    if (booster.boosterType != BoostType::Invisible) return;
    auto it = std::find(boosters_.begin(), boosters_.end(), &booster);
    if (it == boosters_.end()) return;
    boosters_.erase(it);
    Show();
}

void Hider::FindHidePlace() { OnDangerous.Invoke(); }

void Hider::OnFirstFrame() {
    onApply_ = Booster::onApplyBoost->Subscribe([this](float value, Booster& b) { ApplyBooster(value, b); });
    onStop_ = Booster::onStopApplyBoost->Subscribe([this](Booster& b) { StopApplyBooster(b); });
}

void Hider::OnDestroyed() {
    onApply_.Reset();
    onStop_.Reset();
}
