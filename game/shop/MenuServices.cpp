/*
 * Gives the menu panels one way to reach audio, achievements, adverts, saving and price drawing.
 * Each call looks up the running EntryPoint afresh and keeps no pointer to it between calls.
 * Amounts are saved in two steps: CopyCurrencies puts the counters into the record, then Save
 * writes it.
 */
#include "game/shop/MenuServices.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyConfigs.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"

namespace MenuServices {

void PlaySound(SoundType sound) {
    EntryPoint* root = EntryPoint::Instance();
    // The root may exist without this service, so both are checked before the call.
    if (::AudioPooler* audio = root ? root->AudioPooler() : nullptr) audio->PlaySound(sound);
}

void AddAchievement(AchivTypes type) {
    EntryPoint* root = EntryPoint::Instance();
    if (::GamesService* games = root ? root->GamesService() : nullptr) games->AddAchievement(type);
}

void ShowRewarded(const engine::Object& owner, std::function<void()> onRewarded) {
    EntryPoint* root = EntryPoint::Instance();
    if (::AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(owner, std::move(onRewarded));
}

void ShowInterstitial() {
    EntryPoint* root = EntryPoint::Instance();
    if (::AdController* ads = root ? root->AdController() : nullptr) ads->ShowInterstitial();
}

// Callers change the record in place through this pointer; the change is not written until a save
// follows.
Progress* SavedProgress() {
    EntryPoint* root = EntryPoint::Instance();
    return root ? &root->Progress() : nullptr;
}

void Save() {
    if (EntryPoint* root = EntryPoint::Instance()) root->SaveLoad().SaveProgress();
}

void CopyCurrencies(const CurrencyCounter* soft, const CurrencyCounter* hard) {
    Progress* progress = SavedProgress();
    if (!progress) return;
    if (soft) progress->globalProgress.softCurrency = soft->Currency();
    if (hard) progress->globalProgress.hardCurrency = hard->Currency();
}

void SaveCurrencies(const CurrencyCounter* soft, const CurrencyCounter* hard) {
    // The copy must come first, or the save would write the old amounts.
    CopyCurrencies(soft, hard);
    Save();
}

PriceLook LookOf(PriceType type) {
    EntryPoint* root = EntryPoint::Instance();
    const ::CurrencyConfigs* configs = root ? root->CurrencyConfigs() : nullptr;
    // Without configs the look is an empty sprite and the default colour, which DrawPrice still
    // applies.
    if (!configs) return {};
    switch (type) {
        case PriceType::SoftCurrency:
            return {configs->softCurrencySprite, engine::ToColor(configs->softColor)};
        case PriceType::HardCurrency:
            return {configs->hardCurrencySprite, engine::ToColor(configs->hardColor)};
        // Video and any other kind share the advert look, matching the paid test in DrawPrice.
        default:
            return {configs->videoSprite, engine::ToColor(configs->videoColor)};
    }
}

const char* FreeText() { return "Free"; }

void DrawPrice(engine::Image* icon, engine::Label* text, PriceType type, int price) {
    const PriceLook look = LookOf(type);
    // An advert price ignores the amount: a price of 3 with PriceType::Video shows Free, not 3.
    const bool paid = type == PriceType::SoftCurrency || type == PriceType::HardCurrency;
    if (text) {
        text->SetText(paid ? DataExtentions::ToCash(price) : std::string(FreeText()));
        text->SetColor(look.color);
    }
    if (icon) icon->SetSprite(look.sprite);
}

}  // namespace MenuServices
