/*
 * Drives the monster shop: a click on a cell leads to Select, which shows the monster and decides
 * between the play button and the buy button. An owned monster becomes the current one; another is
 * offered for money, flasks or a number of adverts. Both ways of paying end in BuySkin, which
 * records the monster, copies the balances and saves. selected_ holds the cell shown now, and late
 * completions are compared with it before they touch the shared buttons. Closing or playing runs
 * ResetSkin, which goes back to the saved monster.
 */
#include "game/shop/SkinShop.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/menu/PlayView.h"
#include "game/persistence/Progress.h"
#include "game/shop/MenuServices.h"

void SkinShop::Construct(std::shared_ptr<CurrencyCounter> soft, std::shared_ptr<CurrencyCounter> hard,
                         PlayView* playView) {
    _softCurrencyCounter = std::move(soft);
    _hardCurrencyCounter = std::move(hard);
    _playView = playView;
    // The cells' buttons keep the click actions, so each holds the shop by reference.
    engine::Ref<SkinShop> self = this;
    for (const auto& cell : _skins) {
        if (!cell) continue;
        engine::Ref<SkinView> ref = cell;
        cell->Construct([self, ref] {
            if (self && ref) self->SelectSkin(*ref);
        });
    }
    // Runs after the counters and the play panel are set, because selecting a cell uses them.
    ResetSkin();
}

void SkinShop::OpenShop() {
    if (_shopPanel) _shopPanel->SetActive(true);
    if (_nibbetSkin) _nibbetSkin->GetEntity().SetActive(false);
    if (_monsterSkin) _monsterSkin->GetEntity().SetActive(true);
    if (_playView) {
        // The play panel keeps these callbacks, perhaps longer than this shop lives.
        engine::Ref<SkinShop> self = this;
        _playView->ShowPanel(
            GameplayType::Monster,
            [self] {
                if (self) self->CloseShop();
            },
            [self] {
                if (self) self->Play();
            });
        // The hider's shop shares the play button, so the monster side withholds it only while open,
        // when the record owns no monster that it could select.
        if (!selected_ || !selected_->IsBrought()) _playView->SetPlayButtonInteractable(false);
    }
    // ResetSkin hides the buy button even when the saved monster is not owned, so opening brings
    // the offer back.
    if (selected_ && !selected_->IsBrought()) ShowBuyButton(*selected_);
}

void SkinShop::CloseShop() {
    if (_shopPanel) _shopPanel->SetActive(false);
    if (_nibbetSkin) _nibbetSkin->GetEntity().SetActive(true);
    if (_monsterSkin) _monsterSkin->GetEntity().SetActive(false);
    ResetSkin();
}

void SkinShop::Play() {
    if (_shopPanel) _shopPanel->SetActive(false);
    ResetSkin();
}

// With duplicate cells for one monster the first in the list wins, so lookups by type agree on the
// same cell.
SkinView* SkinShop::FirstCell(MonsterType type) const {
    for (const auto& cell : _skins)
        if (cell && cell->SkinType() == type) return cell.Get();
    return nullptr;
}

void SkinShop::ResetSkin() {
    const Progress* progress = MenuServices::SavedProgress();
    const MonsterType saved = progress ? progress->skinProgress.monsterSkin : MonsterType::Shark;
    if (SkinView* cell = FirstCell(saved)) {
        Select(*cell, true);
    } else {
        SkinView* fallback = nullptr;
        for (const auto& c : _skins)
            if (c && c->IsBrought()) {
                fallback = c.Get();
                break;
            }
        engine::Log::Warning(engine::Str(
            "SkinShop '", Name(), "': the saved monster ", MonsterTypeName(saved), " has no cell; ",
            fallback ? "using " + std::string(MonsterTypeName(fallback->SkinType()))
                     : std::string("no owned monster has one either")));
        // For this visit only: the record keeps what it holds until the player chooses.
        if (fallback) Select(*fallback, false);
    }
    // For an unowned monster Select has just shown the buy button and locked play; outside the
    // open shop both are undone.
    HideBuyButton();
    if (_playView) _playView->SetPlayButtonInteractable(true);
}

void SkinShop::SelectSkin(SkinView& activeSkin) { Select(activeSkin, true); }

void SkinShop::Select(SkinView& activeSkin, bool save) {
    if (!_monsterSkin) return;
    // Frames are cleared first, so the previously selected cell does not stay framed.
    for (const auto& cell : _skins)
        if (cell) cell->SetFrameState(false);
    activeSkin.SetFrameState(true);
    selected_ = &activeSkin;
    _monsterSkin->SelectSkin(activeSkin.SkinType());
    if (activeSkin.IsBrought()) {
        if (save) {
            ApplySkin(activeSkin.SkinType());
        } else if (EntryPoint* root = EntryPoint::Instance()) {
            root->MonsterType = activeSkin.SkinType();
            root->Progress().skinProgress.monsterSkin = activeSkin.SkinType();
        }
        HideBuyButton();
        if (_playView) _playView->SetPlayButtonInteractable(true);
    } else {
        if (_playView) _playView->SetPlayButtonInteractable(false);
        ShowBuyButton(activeSkin);
    }
}

void SkinShop::ApplySkin(MonsterType skinType) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    // The root's current monster and the record are set together, so the running game and the save
    // agree.
    root->MonsterType = skinType;
    root->Progress().skinProgress.monsterSkin = skinType;
    Save();
}

void SkinShop::HideBuyButton() {
    if (!_buyButton) return;
    _buyButton->GetEntity().SetActive(false);
    _buyButton->onClick.RemoveAllListeners();
}

void SkinShop::ShowBuyButton(SkinView& activeSkin) {
    if (!_buyButton) return;
    // Select and OpenShop can both offer the same cell; clearing first leaves one listener, so one
    // press makes one payment.
    _buyButton->onClick.RemoveAllListeners();
    const PriceType type = activeSkin.PriceType();
    if (type == PriceType::SoftCurrency || type == PriceType::HardCurrency) {
        MenuServices::DrawPrice(_priceImage.Get(), _priceText.Get(), type, activeSkin.Price());
        std::shared_ptr<CurrencyCounter> counter =
            type == PriceType::HardCurrency ? _hardCurrencyCounter : _softCurrencyCounter;
        // The listener keeps the monster and price by value and looks the cell up again when
        // pressed.
        const MonsterType monster = activeSkin.SkinType();
        const int price = activeSkin.Price();
        _buyButton->onClick.AddListener(*this, [this, counter, monster, price] {
            if (!counter) return;
            if (SkinView* cell = FirstCell(monster); cell && cell->IsBrought()) return;  // paid already
            counter->SpendCurrency(price, [this, monster] { BuySkin(monster); });
        });
    } else {
        ShowRewardButton(activeSkin);
    }
    _buyButton->GetEntity().SetActive(true);
}

void SkinShop::ShowRewardButton(SkinView& activeSkin) {
    if (_priceText) {
        // Shows adverts watched against adverts needed, such as 1 / 3.
        _priceText->SetText(std::to_string(activeSkin.RewardedCount) + " / " +
                            std::to_string(activeSkin.Price()));
        _priceText->SetColor(MenuServices::LookOf(PriceType::Video).color);
    }
    if (_priceImage) _priceImage->SetSprite(MenuServices::LookOf(PriceType::Video).sprite);
    if (!_buyButton) return;
    // The cell is held by Ref through both the press and the advert, so a completion that comes
    // after the cell is gone is dropped.
    engine::Ref<SkinView> cell = &activeSkin;
    _buyButton->onClick.AddListener(*this, [this, cell] {
        MenuServices::ShowRewarded(*this, [this, cell] {
            if (cell) UpdateRewardedCount(*cell);
        });
    });
}

void SkinShop::UpdateRewardedCount(SkinView& activeSkin) {
    if (activeSkin.IsBrought()) return;  // a late advert for a monster owned by now grants nothing more
    ++activeSkin.RewardedCount;
    // With a price of 3, the first two adverts only raise the count; the third makes 3 >= 3 and
    // claims the monster.
    if (activeSkin.RewardedCount >= activeSkin.Price()) {
        ClaimSkinRewarded(activeSkin.SkinType());
    } else if (selected_.Get() == &activeSkin && _priceText) {
        // The count grows for whichever cell was paid for, but the shared label is rewritten only
        // while that cell is shown.
        _priceText->SetText(std::to_string(activeSkin.RewardedCount) + "/" +
                            std::to_string(activeSkin.Price()));
    }
}

void SkinShop::ClaimSkinRewarded(MonsterType monsterType) {
    BuySkin(monsterType);
    MenuServices::PlaySound(SoundType::Buy);
}

void SkinShop::BuySkin(MonsterType skinType) {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    SkinView* cell = FirstCell(skinType);
    // Only the cell shown now drives the buy button, the play button and the current monster.
    const bool shownNow = !selected_ || (cell && selected_.Get() == cell);
    if (shownNow) {
        HideBuyButton();
        if (_playView) _playView->SetPlayButtonInteractable(true);
    }
    // Ownership and balances enter the record before ApplySkin, whose own save would otherwise
    // miss them.
    root->Progress().skinProgress.broughtMonsterSkins.push_back(skinType);
    MenuServices::CopyCurrencies(_softCurrencyCounter.get(), _hardCurrencyCounter.get());
    if (shownNow) ApplySkin(skinType);
    if (cell) cell->HidePricePanel();
    // Needed when the bought monster is not the one shown, as ApplySkin and its save are then
    // skipped.
    Save();
    MenuServices::AddAchievement(AchivTypes::GlimmokKing);
}

void SkinShop::Save() { MenuServices::Save(); }
