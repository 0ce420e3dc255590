#pragma once
// One monster offer of the monster shop (designer data).
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/core/MonsterType.h"
#include "game/currency/PriceType.h"

struct SkinData {
    MonsterType skin = MonsterType::Shark;
    // Money, flasks, or any other kind: paid in `price` completed rewarded adverts.
    PriceType priceType = PriceType::SoftCurrency;
    int price = 0;
    std::shared_ptr<const engine::Sprite> sprite;
};
