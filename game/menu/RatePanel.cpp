/*
 * Shows the rating prompt on every second construction until the player has rated. Construct
 * decides this from the session counter and the saved gameRate flag. Rate pays the reward, sets
 * the flag, saves, and then opens the store page.
 */
#include "game/menu/RatePanel.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/shop/MenuServices.h"

void RatePanel::Construct(std::shared_ptr<CurrencyCounter> money, std::shared_ptr<CurrencyCounter> flasks) {
    // With _show off nothing is wired and the session counter does not advance.
    if (!_show) return;
    _money = std::move(money);
    _flasks = std::move(flasks);
    if (_rate) _rate->onClick.AddListener(*this, [this] { Rate(); });
    if (_later) _later->onClick.AddListener(*this, [this] { HideRatePanel(); });
    if (_moneyText) _moneyText->SetText("+ " + DataExtentions::ToCash(_moneyCount));
    if (_flasksText) _flasksText->SetText("+ " + DataExtentions::ToCash(_flasksCount));
    const Progress* progress = MenuServices::SavedProgress();
    const bool rated = progress && progress->globalProgress.gameRate;
    // Starting from 0, the first call skips the panel, the second shows it and the third skips it
    // again.
    if (!rated && *_sessionCounter % 2 == 1) ShowRatePanel();
    ++*_sessionCounter;
    if (!_addCurrency && _rewards) _rewards->SetActive(false);
}

void RatePanel::ShowRatePanel() {
    if (_panel) _panel->SetActive(true);
}

void RatePanel::HideRatePanel() {
    if (_panel) _panel->SetActive(false);
}

void RatePanel::Rate() {
    Progress* progress = MenuServices::SavedProgress();
    // The reward is paid for the first rating only, however often the button is pressed.
    const bool ratedBefore = progress && progress->globalProgress.gameRate;
    if (_addCurrency && !ratedBefore) {
        if (_money) _money->AddCurrency(_moneyCount);
        if (_flasks) _flasks->AddCurrency(_flasksCount);
        // The new amounts must be in the record before Save writes it.
        MenuServices::CopyCurrencies(_money.get(), _flasks.get());
    }
    // Set before the store page is tried, so a page that fails to open still counts as rated.
    if (progress) progress->globalProgress.gameRate = true;
    MenuServices::Save();
    HideRatePanel();
    if (!engine::Application::Services().OpenUrl(_storeUrl))
        engine::Log::Warning(
            engine::Str("RatePanel '", Name(), "': could not open the store page ", _storeUrl));
}
