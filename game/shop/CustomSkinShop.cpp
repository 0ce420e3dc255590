/*
 * Runs the outfit shop on top of the saved record, which holds what is owned and worn. SelectSkin
 * equips and saves an owned part, and gives any other a price and a fresh buy listener. BuySkin
 * spends from a counter or asks for an advert whose completion reaches OnReward, and both paths
 * end in Buy. Cells read the record again on OnStateChanged, so the record is changed before that
 * event is raised.
 */
#include "game/shop/CustomSkinShop.h"

#include <algorithm>

#include "game/currency/CurrencyCounter.h"
#include "game/menu/PlayView.h"
#include "game/persistence/Progress.h"
#include "game/shop/MenuServices.h"

bool CustomSkinShop::IsPurchased(CustomSkinType type, int id) {
    const Progress* progress = MenuServices::SavedProgress();
    if (!progress) return false;
    const SkinProgress& skins = progress->skinProgress;
    // Owned body colours are looked up in a list of their own, not through
    // SkinProgress::IsPurchased.
    if (type == CustomSkinType::Skin)
        return std::find(skins.broughtNibbetSkins.begin(), skins.broughtNibbetSkins.end(), id) !=
               skins.broughtNibbetSkins.end();
    return skins.IsPurchased(type, id);
}

bool CustomSkinShop::IsEquipped(CustomSkinType type, int id) {
    const Progress* progress = MenuServices::SavedProgress();
    if (!progress) return false;
    if (type == CustomSkinType::Skin) return progress->skinProgress.nibbetSkin == id;
    return progress->skinProgress.IsEquipped(type, id);
}

void CustomSkinShop::Construct(std::shared_ptr<CurrencyCounter> flaskCounter,
                               std::shared_ptr<CurrencyCounter> currency, PlayView* playView) {
    _hardCurrency = std::move(flaskCounter);
    _softCurrency = std::move(currency);
    _playView = playView;
    // The cells dress the preview only once the shop first opens; until then it wears the saved outfit.
    if (_skinActivator) _skinActivator->GeneratePlayerSkin();
}

void CustomSkinShop::OpenShop() {
    if (_shopPanel) _shopPanel->SetActive(true);
    if (_playView) {
        // The play panel keeps these callbacks, perhaps longer than this shop lives.
        engine::Ref<CustomSkinShop> self = this;
        auto close = [self] {
            if (self) self->CloseShop();
        };
        _playView->ShowPanel(GameplayType::Nibbet, close, close);
    }
    OnOpen.Raise();
}

void CustomSkinShop::CloseShop() {
    if (_shopPanel) _shopPanel->SetActive(false);
    OnClose.Raise();
}

void CustomSkinShop::ChangePanel(CustomSkinFolder& folder) {
    // The tabs switch panels first; the cells then reset, and an equipped one reselects itself,
    // which also takes the current offer off the buy button.
    OnOpenFolder.Raise(folder);
    OnChangedFolder.Raise();
}

void CustomSkinShop::Preview(CustomSkinType type, int id) {
    if (!_skinActivator) return;
    if (type == CustomSkinType::Skin)
        _skinActivator->SelectMaterial(id);
    else
        _skinActivator->SelectSkin(type, id);
}

void CustomSkinShop::SelectSkin(const CustomSkinData& skinData, int id, bool isPurchased) {
    if (isPurchased) {
        EquipSkin(skinData, id);
        HidePrice();
    } else {
        ShowPrice(skinData, id);
    }
    Preview(skinData.skinType, id);
    // Raised last, since the cells redraw from the record that EquipSkin may have just changed.
    OnStateChanged.Raise();
}

void CustomSkinShop::EquipSkin(const CustomSkinData& skinData, int id) {
    Progress* progress = MenuServices::SavedProgress();
    if (!progress) return;
    if (skinData.skinType == CustomSkinType::Skin)
        progress->skinProgress.nibbetSkin = id;
    else
        progress->skinProgress.EquipSkin(skinData.skinType, id);
    MenuServices::Save();
}

void CustomSkinShop::ShowPrice(const CustomSkinData& skinData, int id) {
    MenuServices::DrawPrice(_priceImg.Get(), _priceText.Get(), skinData.priceType, skinData.price);
    shownType_ = skinData.skinType;
    shownId_ = id;
    if (!_buyButton) return;
    // Without this each part shown would leave its listener behind, and one press would try to buy
    // them all.
    _buyButton->onClick.RemoveAllListeners();
    // The data and id are captured by value, so a press buys the part as it was when shown.
    _buyButton->onClick.AddListener(*this, [this, skinData, id] { BuySkin(skinData, id); });
    _buyButton->GetEntity().SetActive(true);
}

void CustomSkinShop::HidePrice() {
    // -1 marks that nothing is offered; sibling positions start at 0, so no cell has this id.
    shownId_ = -1;
    if (_buyButton) _buyButton->GetEntity().SetActive(false);
}

void CustomSkinShop::BuySkin(const CustomSkinData& skinData, int id) {
    if (IsPurchased(skinData.skinType, id)) {
        // Already paid for (a repeated press): equip it, never charge again.
        SelectSkin(skinData, id, true);
        return;
    }
    // Any kind but money and flasks is paid by advert. The part is remembered because the
    // completion carries no arguments.
    if (skinData.priceType != PriceType::SoftCurrency && skinData.priceType != PriceType::HardCurrency) {
        _rewardedSkin = skinData;
        _rewardedId = id;
        MenuServices::ShowRewarded(*this, [this] { OnReward(); });
        return;
    }
    CurrencyCounter* counter =
        (skinData.priceType == PriceType::HardCurrency ? _hardCurrency : _softCurrency).get();
    // A balance equal to the price is enough: at a price of 500, 499 is refused and 500 goes
    // through.
    if (!counter || counter->Currency() < skinData.price) {
        MenuServices::PlaySound(SoundType::NoMoney);
        return;
    }
    counter->SpendCurrency(skinData.price);
    Buy(skinData, id);
}

void CustomSkinShop::OnReward() {
    if (_rewardedId < 0) return;
    const int id = _rewardedId;
    // Cleared before granting, so a repeated completion stops at the check above.
    _rewardedId = -1;
    if (IsPurchased(_rewardedSkin.skinType, id)) return;  // owned meanwhile: nothing more to grant
    Buy(_rewardedSkin, id);
}

void CustomSkinShop::Buy(const CustomSkinData& skinData, int id) {
    EquipSkin(skinData, id);
    if (Progress* progress = MenuServices::SavedProgress()) {
        SkinProgress& skins = progress->skinProgress;
        if (skinData.skinType == CustomSkinType::Skin) {
            skins.nibbetSkin = id;
            skins.broughtNibbetSkins.push_back(id);
        } else {
            skins.BuySkin(skinData.skinType, id);
            skins.EquipSkin(skinData.skinType, id);
        }
    }
    // Puts the reduced balance into the record beside the new ownership, so this save holds both.
    MenuServices::SaveCurrencies(_softCurrency.get(), _hardCurrency.get());
    // A late advert may complete while another part is offered: the bought part is now worn, and
    // the offer of the other part stays.
    Preview(skinData.skinType, id);
    // If part 3 arrives from an advert while part 5 is on offer, shownId_ is 5 and the button
    // stays. The type is compared too, because ids repeat from tab to tab.
    if (shownId_ < 0 || (shownType_ == skinData.skinType && shownId_ == id)) HidePrice();
    OnStateChanged.Raise();
    MenuServices::AddAchievement(AchivTypes::Shopping);
    if (skinData.isBlogger) MenuServices::AddAchievement(AchivTypes::Style);
}
