/*
 * Runs a routine that switches the link's cost for as long as the link exists: 3 at the start, -1
 * after 2.5 s, 3 again after 5 s.
 */
#include "game/mechanics/CostChanger.h"

#include "engine/core/Log.h"

void CostChanger::OnFirstFrame() {
    if (!link) {
        engine::Log::Warning("CostChanger: " + Name() + " has no link to change");
        return;
    }
    changerCor = StartRoutine(Change());
}

void CostChanger::OnDestroyed() {
    if (changerCor != 0) StopRoutine(changerCor);
    changerCor = 0;
}

engine::Routine CostChanger::Change() {
    while (true) {
        for (float cost : {HighCost, -1.0f}) {
            // Read again after each wait, because the link may be destroyed in between.
            engine::NavMeshLink* target = link.Get();
            if (!target) co_return;  // the link went with its object
            target->SetCostModifier(cost);
            target->UpdateLink();
            co_await engine::WaitSeconds{Period};
        }
    }
}
