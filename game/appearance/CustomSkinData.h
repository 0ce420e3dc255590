/*
 * A plain value with a default for each field; copies share one sprite, which cannot be changed
 * through them.
 */
#pragma once
// One outfit-shop item (designer data).
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/currency/PriceType.h"
#include "game/persistence/CustomSkinType.h"

struct CustomSkinData {
    int price = 0;
    std::shared_ptr<const engine::Sprite> sprite;
    CustomSkinType skinType = CustomSkinType::Bodies;
    PriceType priceType = PriceType::SoftCurrency;
    bool isBlogger = false;
};
