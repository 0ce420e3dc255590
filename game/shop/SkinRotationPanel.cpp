/*
 * Turns a horizontal drag into one rotation shared by the listed models.
 */
#include "game/shop/SkinRotationPanel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

void SkinRotationPanel::OnDrag(const engine::PointerEventData& data) {
    // At speed 10, a movement of 20 in a 0.02 s frame gives -4 degrees.
    const float degrees = -data.delta.x * _speed * engine::Time::DeltaTime();
    if (degrees == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Multiplying on the left turns about the fixed vertical axis, not the model's own.
    for (const auto& skin : _skins)
        if (skin) skin->Transform().SetRotation(turn * skin->Transform().Rotation());
}
