#pragma once
// Makes a navigation link dear and then plain again every 2.5 s of game time, so the agents' path
// planning keeps weighing it anew: cost modifier 3, then -1 (the link costs what its area costs).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshLink.h"

class CostChanger : public engine::Component {
public:
    static constexpr float Period = 2.5f;
    static constexpr float HighCost = 3.0f;

    engine::Ref<engine::NavMeshLink> link;

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Change();

    engine::RoutineHandle changerCor = 0;
};
