#pragma once
// One booster's settings. boostValue: the walking speed (m/s) for Speed, the jump height (m) for
// Jump; passed on unread for Invisible. boostTime: the effect's length in seconds.
#include "game/rules/BoostType.h"

struct BoostConfigData {
    float boostValue = 0.0f;
    float boostTime = 0.0f;
    BoostType boostType = BoostType::Speed;
};
