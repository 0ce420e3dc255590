#pragma once
// A dim over the whole screen while a panel that opens over the menu is open (drawn under that
// panel): it sets the panel apart from what lies behind it and takes the clicks meant for that.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class PanelShade final : public engine::Component {
public:
    engine::Ref<engine::Entity> panel;
    engine::Ref<engine::Image> image;

    void OnLateFrame() override;
};
