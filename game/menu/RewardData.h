#pragma once
// One step of the daily reward (designer data): money for SoftCurrency, flasks for HardCurrency.
#include "game/currency/PriceType.h"

struct RewardData {
    int rewardCount = 0;
    PriceType rewardType = PriceType::SoftCurrency;
};
