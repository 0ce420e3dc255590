#pragma once
// The hider's outfit shop: tabs of outfit parts beside the play panel. Selecting an owned part
// equips it and saves; selecting one not owned puts it on the preview and offers it on the buy
// button, for money, flasks or a completed rewarded advert. Every tab change and every closing
// puts the equipped outfit back on the preview.
//
// A purchase spends once and grants once: the buy button always acts on the part shown last, a part
// already owned is only equipped, and an advert that completes late grants the part it was watched
// for, unless that part is owned by then.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/appearance/CustomSkinData.h"

class CurrencyCounter;
class CustomSkinFolder;
class PlayView;

class CustomSkinShop : public engine::Component {
public:
    engine::Ref<engine::Entity> _shopPanel;
    engine::Ref<engine::Image> _priceImg;
    engine::Ref<engine::Label> _priceText;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<CustomSkinActivator> _skinActivator;

    engine::Event<> OnStateChanged;
    engine::Event<CustomSkinFolder&> OnOpenFolder;
    engine::Event<> OnChangedFolder;
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    // Hard counter first. Dresses the preview in the saved outfit.
    void Construct(std::shared_ptr<CurrencyCounter> flaskCounter, std::shared_ptr<CurrencyCounter> currency,
                   PlayView* playView);
    void OpenShop();
    void CloseShop();
    void ChangePanel(CustomSkinFolder& folder);

    void SelectSkin(const CustomSkinData& skinData, int id, bool isPurchased);
    void BuySkin(const CustomSkinData& skinData, int id);
    void Buy(const CustomSkinData& skinData, int id);
    void OnReward();
    void EquipSkin(const CustomSkinData& skinData, int id);
    void ShowPrice(const CustomSkinData& skinData, int id);
    void HidePrice();

    // Ownership and equipped state of a part in the saved record (Skin: the body colours).
    static bool IsPurchased(CustomSkinType type, int id);
    static bool IsEquipped(CustomSkinType type, int id);

private:
    void Preview(CustomSkinType type, int id);

    std::shared_ptr<CurrencyCounter> _hardCurrency;
    std::shared_ptr<CurrencyCounter> _softCurrency;
    engine::Ref<PlayView> _playView;
    CustomSkinData _rewardedSkin;
    int _rewardedId = -1;
    // The part the buy button offers now (id -1: none).
    CustomSkinType shownType_ = CustomSkinType::Bodies;
    int shownId_ = -1;
};
