#pragma once
// Turns the preview models about the vertical axis while the player drags across the panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

class SkinRotationPanel : public engine::Component, public engine::DragHandler {
public:
    std::vector<engine::Ref<engine::Entity>> _skins;
    float _speed = 10.0f;

    // Minus the horizontal movement times the speed times the frame time, in degrees, so a paused
    // game does not turn them.
    void OnDrag(const engine::PointerEventData& data) override;
};
