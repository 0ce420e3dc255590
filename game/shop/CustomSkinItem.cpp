/*
 * Sets up one cell and keeps its frame and price panel in step with the saved record. A click
 * hands the part, its id and its ownership to the shop, which equips or offers it. The shop then
 * raises OnStateChanged, and the cells redraw.
 */
#include "game/shop/CustomSkinItem.h"

#include "game/persistence/DataExtentions.h"
#include "game/shop/CustomSkinShop.h"
#include "game/shop/MenuServices.h"

bool CustomSkinItem::IsPurchased() const { return CustomSkinShop::IsPurchased(_data.skinType, _id); }

bool CustomSkinItem::IsEquipped() const { return CustomSkinShop::IsEquipped(_data.skinType, _id); }

void CustomSkinItem::OnFirstFrame() {
    if (_priceText) _priceText->SetText(DataExtentions::ToCash(_data.price));
    if (_icon) _icon->SetSprite(_data.sprite);
    // Set before Reset, because ownership and equipped state are looked up by this id.
    _id = GetEntity().Transform().SiblingIndex();
    Reset();
    // Replaces the cash text set above, so an advert price reads Free.
    SetDefaultValues(_data.priceType);
    if (_skinShop) {
        _skinShop->OnStateChanged.Add(*this, [this] { SetButtonsState(); });
        _skinShop->OnChangedFolder.Add(*this, [this] { Reset(); });
        _skinShop->OnClose.Add(*this, [this] { Reset(); });
    }
    if (_selectButton) _selectButton->onClick.AddListener(*this, [this] { Select(); });
    Reset();
}

void CustomSkinItem::Select() {
    if (_skinShop) _skinShop->SelectSkin(_data, _id, IsPurchased());
}

void CustomSkinItem::Reset() {
    // Select ends in OnStateChanged, which redraws cells without calling Reset, so this does not
    // loop.
    if (IsEquipped()) Select();
    SetButtonsState();
}

void CustomSkinItem::SetButtonsState() {
    if (_selected) _selected->SetEnabled(IsEquipped());
    if (_pricePanel) _pricePanel->SetActive(!IsPurchased());
}

void CustomSkinItem::SetDefaultValues(PriceType priceType) {
    MenuServices::DrawPrice(_currencyImg.Get(), _priceText.Get(), priceType, _data.price);
}
