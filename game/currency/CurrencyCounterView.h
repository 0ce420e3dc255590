#pragma once
// Shows a currency counter as its amount in the colour of its kind of price, beside that kind's
// icon. It follows the counter from Construct until it is disabled or destroyed; only a new
// Construct makes it follow again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/currency/PriceType.h"

class CurrencyCounter;

class CurrencyCounterView : public engine::Component {
public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Label> _text;

    void Construct(std::shared_ptr<CurrencyCounter> counter, PriceType priceType);
    // The icon and colour of the kind of price, from the composition root's CurrencyConfigs.
    void SetDefaultValues(PriceType priceType);
    void DrawCurrency(int amount);

    void OnDeactivate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<CurrencyCounter> counter_;
    engine::Subscription following_;
};
