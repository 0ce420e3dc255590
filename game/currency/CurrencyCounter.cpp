/*
 * Changes the amount with arithmetic that cannot wrap, then reports it through OnChanged. Sounds
 * are optional: without a composition root or pooler the amount still changes, silently.
 */
#include "game/currency/CurrencyCounter.h"

#include <limits>

#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"

namespace {
void Play(SoundType sound) {
    EntryPoint* root = EntryPoint::Instance();
    if (AudioPooler* audio = root ? root->AudioPooler() : nullptr) audio->PlaySound(sound);
}

// a + b, held at the int range's ends.
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow upwards only when b is positive, so b's sign picks the end: max + 1 stays
    // max.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
int SaturatingSubtract(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // The signs are mirrored here, since subtracting a negative value is what can overflow
    // upwards.
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
}  // namespace

void CurrencyCounter::AddCurrency(int addValue) {
    currency_ = SaturatingAdd(currency_, addValue);
    Play(SoundType::TakeCoin);
    OnChanged.Raise(currency_);
}

void CurrencyCounter::SpendCurrency(int spendValue, const std::function<void()>& onSpend) {
    if (currency_ < spendValue) {
        Play(SoundType::NoMoney);
        return;
    }
    currency_ = SaturatingSubtract(currency_, spendValue);
    OnChanged.Raise(currency_);
    Play(SoundType::Buy);
    if (onSpend) onSpend();
}
