#pragma once
// The icons and colours of the kinds of price, set by designers; the currency views, the shops and
// the exchange terminal read them.
#include <memory>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

struct CurrencyConfigs {
    std::shared_ptr<const engine::Sprite> softCurrencySprite;
    std::shared_ptr<const engine::Sprite> hardCurrencySprite;
    std::shared_ptr<const engine::Sprite> videoSprite;
    engine::Color32 softColor;
    engine::Color32 hardColor;
    engine::Color32 videoColor;
};
