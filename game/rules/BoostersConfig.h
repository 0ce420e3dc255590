#pragma once
// The boosters a level places: one per entry, as far as the map has booster points.
#include <vector>

#include "game/rules/BoostConfigData.h"

struct BoostersConfig {
    std::vector<BoostConfigData> boosters;
};
