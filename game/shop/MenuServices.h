#pragma once
// The few composition-root services every menu panel uses, each a no-op (with nothing to report)
// when the root or the service is absent, so a panel works the same in the menu and in tests.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "game/audio/SoundType.h"
#include "game/currency/PriceType.h"
#include "game/services/AchivTypes.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class CurrencyCounter;
struct Progress;

namespace MenuServices {

void PlaySound(SoundType sound);
void AddAchievement(AchivTypes type);
// A rewarded advert whose completion runs `onRewarded` at most once, and never once `owner` is gone.
void ShowRewarded(const engine::Object& owner, std::function<void()> onRewarded);
void ShowInterstitial();
// The record of the running root; nullptr without one.
Progress* SavedProgress();
// Writes the record (SaveLoad.SaveProgress).
void Save();
// Copies both menu counters into the record's global progress (an absent counter leaves its amount).
void CopyCurrencies(const CurrencyCounter* soft, const CurrencyCounter* hard);
// Copies both counters, then saves: what every panel that changes an amount does.
void SaveCurrencies(const CurrencyCounter* soft, const CurrencyCounter* hard);

// The icon and colour of a kind of price (CurrencyConfigs; any kind but money and flasks is an advert).
struct PriceLook {
    std::shared_ptr<const engine::Sprite> sprite;
    engine::Color color{1.0f};
};
PriceLook LookOf(PriceType type);
// The text a price shows: its amount as cash, or "Free" for an advert price.
const char* FreeText();
// Draws a price on an icon and a label (either may be absent): the kind's icon and colour, the
// amount as cash text, or "Free" for an advert price.
void DrawPrice(engine::Image* icon, engine::Label* text, PriceType type, int price);

}  // namespace MenuServices
