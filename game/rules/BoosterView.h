#pragma once
// One booster icon of the HUD: a filled image showing the remaining share of its kind's countdown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/rules/BoostType.h"

class Booster;

class BoosterView : public engine::Component {
public:
    engine::Ref<engine::Image> boosterImage;
    BoostType boosterType = BoostType::Speed;

    // Countdown events of other kinds are ignored. A total of 0 or less shows an empty icon.
    void SetFill(float currValue, float maxValue, Booster& booster);
    void Activate();    // image shown, full
    void Deactivate();  // image hidden, full

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Subscription onTimer_;
};
