/*
 * Pairs a monster's shop data with the widgets that show it. Ownership is not kept here but read
 * from the saved progress.
 */
#pragma once
// One cell of the monster shop. Its count of completed adverts lasts for the menu visit only.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shop/SkinData.h"

class SkinView : public engine::Component {
public:
    SkinData _skinData;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Label> _priceText;
    engine::Ref<engine::Image> _priceImage;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Entity> _pricePanel;

    int RewardedCount = 0;

    MonsterType SkinType() const { return _skinData.skin; }
    ::PriceType PriceType() const { return _skinData.priceType; }
    int Price() const { return _skinData.price; }
    bool IsBrought() const;

    // Adds `onClick` to the button at each call, so calling twice makes one click run both; an
    // empty function adds no listener.
    void Construct(std::function<void()> onClick);
    void SetDefaultValues();
    void SetPanelState();
    // Hides the price without consulting the saved progress, unlike SetPanelState.
    void HidePricePanel();
    void SetFrameState(bool isActive);
};
