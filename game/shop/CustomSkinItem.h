#pragma once
// One cell of an outfit tab. Its id is its position among its siblings, which is also the index of
// the part on the hider models.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/appearance/CustomSkinData.h"
#include "game/currency/PriceType.h"

class CustomSkinShop;

class CustomSkinItem : public engine::Component {
public:
    CustomSkinData _data;
    engine::Ref<CustomSkinShop> _skinShop;
    engine::Ref<engine::Entity> _pricePanel;
    engine::Ref<engine::Label> _priceText;
    engine::Ref<engine::Image> _currencyImg;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _selected;
    engine::Ref<engine::Button> _selectButton;

    int Id() const { return _id; }
    bool IsPurchased() const;
    bool IsEquipped() const;

    void Select();
    // The equipped cell equips itself again and goes back on the preview; then the frame and the
    // price panel follow the saved state.
    void Reset();
    void SetButtonsState();
    void SetDefaultValues(PriceType priceType);

    void OnFirstFrame() override;

private:
    int _id = 0;
};
