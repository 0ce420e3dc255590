#pragma once
// The exchange terminal's slot data (designer data).
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/currency/PriceType.h"

// An exchange: `hardEnterCurrency` flasks for `softExitCurrency` money.
struct ChangeTerminalData {
    int hardEnterCurrency = 0;
    int softExitCurrency = 0;
    std::shared_ptr<const engine::Sprite> softSprite;
};

// A grant after a completed rewarded advert: money for SoftCurrency, flasks for any other kind.
struct RewardedTerminalData {
    int reward = 0;
    PriceType priceType = PriceType::SoftCurrency;
};
