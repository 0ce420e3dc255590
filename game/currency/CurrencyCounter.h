#pragma once
// An in-memory currency amount of the menu or a level, shared by the parts that show and change
// it. Its owner creates it from the saved record and copies the amount back before saving.
// Adding and spending play their sounds through the composition root's audio pooler.
#include <functional>

#include "engine/core/Event.h"

class CurrencyCounter {
public:
    explicit CurrencyCounter(int amount) : currency_(amount) {}

    int Currency() const { return currency_; }

    // Raised with the new amount. Handlers may name an owner, so a view that dies first is
    // skipped.
    engine::Event<int> OnChanged;

    // Adds any value, negative ones too, then plays TakeCoin and raises OnChanged (also for 0).
    // The amount stops at the int range's ends instead of overflowing.
    void AddCurrency(int addValue);
    // With less than spendValue: plays NoMoney and changes nothing. Otherwise subtracts it (an equal
    // amount can be spent), raises OnChanged, plays Buy, then calls onSpend if given.
    void SpendCurrency(int spendValue, const std::function<void()>& onSpend = {});

private:
    int currency_;
};
