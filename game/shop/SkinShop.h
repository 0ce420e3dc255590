#pragma once
// The monster shop: one cell per monster and a preview of the selected one. An owned monster becomes
// the current one at once (saved, and the monster of the next level); one not owned disables play
// and is offered for money, flasks or a number of completed rewarded adverts.
//
// Closing the shop or starting a match selects the saved monster again, so a match always starts
// with an owned monster. A saved monster without a cell falls back, for this visit only, to the
// first owned monster that has one; with no owned monster in a cell the monster side cannot be
// played, while the hider side still can. A purchase spends once and grants once: the buy button acts on
// the cell shown when it was prepared, a monster already owned is never paid for again, and an
// advert that completes after the player moved on counts for its own cell without touching the one
// shown now.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/shop/SkinActivator.h"
#include "game/shop/SkinView.h"

class CurrencyCounter;
class PlayView;

class SkinShop : public engine::Component {
public:
    engine::Ref<engine::Entity> _shopPanel;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Label> _priceText;
    engine::Ref<engine::Image> _priceImage;
    engine::Ref<CustomSkinActivator> _nibbetSkin;
    engine::Ref<SkinActivator> _monsterSkin;
    std::vector<engine::Ref<SkinView>> _skins;

    void Construct(std::shared_ptr<CurrencyCounter> soft, std::shared_ptr<CurrencyCounter> hard,
                   PlayView* playView);
    void OpenShop();
    void CloseShop();
    void Play();
    void ResetSkin();
    void SelectSkin(SkinView& activeSkin);
    void ApplySkin(MonsterType skinType);
    void ShowBuyButton(SkinView& activeSkin);
    void ShowRewardButton(SkinView& activeSkin);
    void UpdateRewardedCount(SkinView& activeSkin);
    void BuySkin(MonsterType skinType);
    void ClaimSkinRewarded(MonsterType monsterType);
    void HideBuyButton();
    void Save();

    // The cell selected last, or nullptr.
    SkinView* Selected() const { return selected_.Get(); }

private:
    void Select(SkinView& activeSkin, bool save);
    SkinView* FirstCell(MonsterType type) const;

    std::shared_ptr<CurrencyCounter> _softCurrencyCounter;
    std::shared_ptr<CurrencyCounter> _hardCurrencyCounter;
    engine::Ref<PlayView> _playView;
    engine::Ref<SkinView> selected_;
};
