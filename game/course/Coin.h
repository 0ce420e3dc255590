#pragma once
// A spinning coin that pays `_currencyCount` into its counter each time anything enters it, then
// raises OnTakeCoin; it stays where it is and pays again on every entry. Without a counter (its
// owner never set it up) it pays nothing and raises nothing (logged).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class CurrencyCounter;

class Coin : public engine::Component {
public:
    int _currencyCount = 1;
    float _coinRotationSpeed = 90.0f;
    engine::Ref<engine::Entity> _coinObject;
    engine::BoundEvent<> OnTakeCoin;

    void Construct(std::shared_ptr<CurrencyCounter> currencyCounter, std::function<void()> OnTake = {});

    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    std::shared_ptr<CurrencyCounter> _currencyCounter;
};
