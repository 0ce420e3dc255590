#pragma once
// One tab of the outfit shop: its button opens its panel of cells and closes the tab open before.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class CustomSkinShop;

class CustomSkinFolder : public engine::Component {
public:
    engine::Ref<CustomSkinShop> _skinShop;
    engine::Ref<engine::Entity> panel;
    engine::Ref<engine::Button> _folder;

    void OpenFolder();
    void CheckState(CustomSkinFolder& folder);

    void OnFirstFrame() override;
};
