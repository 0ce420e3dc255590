#pragma once
// The HUD's booster panel: shows the icon of each kind of booster while one of that kind runs.
// Two boosters of one kind keep the icon up until the last of them ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Booster;
class BoosterView;

class BoosterManager : public engine::Component {
public:
    std::vector<engine::Ref<BoosterView>> boosterViews;

    void ApplyBoost(float boostValue, Booster& booster);
    void StopApplyBoost(Booster& booster);

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    BoosterView* ViewFor(const Booster& booster) const;
    std::vector<engine::Ref<Booster>> running_;
    engine::Subscription onApply_;
    engine::Subscription onStop_;
};
