/*
 * Fills a shop cell from its skin data and shows the price only while the saved progress does not
 * list the skin as owned. Ownership is looked up afresh on each check, so after a purchase the
 * price panel changes only when SetPanelState or HidePricePanel runs.
 */
#include "game/shop/SkinView.h"

#include <algorithm>

#include "game/persistence/Progress.h"
#include "game/shop/MenuServices.h"

bool SkinView::IsBrought() const {
    const Progress* progress = MenuServices::SavedProgress();
    // With no saved record the skin counts as not owned, so its price shows.
    if (!progress) return false;
    const auto& owned = progress->skinProgress.broughtMonsterSkins;
    return std::find(owned.begin(), owned.end(), _skinData.skin) != owned.end();
}

void SkinView::Construct(std::function<void()> onClick) {
    SetDefaultValues();
    SetPanelState();
    if (_icon) _icon->SetSprite(_skinData.sprite);
    if (_button && onClick) _button->onClick.AddListener(*this, std::move(onClick));
}

void SkinView::SetDefaultValues() {
    MenuServices::DrawPrice(_priceImage.Get(), _priceText.Get(), _skinData.priceType, _skinData.price);
}

void SkinView::SetPanelState() {
    if (_pricePanel) _pricePanel->SetActive(!IsBrought());
}

void SkinView::HidePricePanel() {
    if (_pricePanel) _pricePanel->SetActive(false);
}

void SkinView::SetFrameState(bool isActive) {
    if (_frame) _frame->SetEnabled(isActive);
}
