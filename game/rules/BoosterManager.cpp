/*
 * Keeps a list of running boosters from the shared start and stop events and decides from it which
 * icons are up. The list goes by booster but the icons go by kind, so each stop has to look
 * through the remaining entries before it hides anything.
 */
#include "game/rules/BoosterManager.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/rules/Booster.h"
#include "game/rules/BoosterView.h"

BoosterView* BoosterManager::ViewFor(const Booster& booster) const {
    for (const auto& view : boosterViews)
        if (view && view->boosterType == booster.boosterType) return view.Get();
    return nullptr;
}

void BoosterManager::ApplyBoost(float /*boostValue*/, Booster& booster) {
    // A restarted booster raises the start event again with no stop in between, so it may already
    // be listed.
    if (std::find(running_.begin(), running_.end(), &booster) == running_.end())
        running_.emplace_back(&booster);
    BoosterView* view = ViewFor(booster);
    if (!view) {
        engine::Log::Warning("The booster panel has no icon for " +
                             std::string(BoostTypeName(booster.boosterType)));
        return;
    }
    view->GetEntity().SetActive(true);
    view->Activate();
}

void BoosterManager::StopApplyBoost(Booster& booster) {
    // Also drops boosters destroyed while running, which raise no stop event. The loop below
    // relies on this, as it dereferences each entry unchecked.
    std::erase_if(running_, [&](const engine::Ref<Booster>& b) { return !b || b.Get() == &booster; });
    for (const auto& other : running_)
        if (other->boosterType == booster.boosterType) return;  // another of this kind still runs
    BoosterView* view = ViewFor(booster);
    if (!view) return;
    view->GetEntity().SetActive(false);
    view->Deactivate();
}

void BoosterManager::OnFirstFrame() {
    onApply_ = Booster::onApplyBoost->Subscribe([this](float value, Booster& b) { ApplyBoost(value, b); });
    onStop_ = Booster::onStopApplyBoost->Subscribe([this](Booster& b) { StopApplyBoost(b); });
}

void BoosterManager::OnDestroyed() {
    onApply_.Reset();
    onStop_.Reset();
}
