#pragma once
// Colours a booster's crystal by the kind the booster was constructed with (the level builder
// constructs it right after the spawn, before its first frame): speed orange, jump green,
// invisibility a see-through violet.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/rules/BoostType.h"

class BoosterLook final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> crystal;

    static glm::vec4 BoostColor(BoostType type);

    // Without a Booster beside it or a crystal it leaves the look alone.
    void OnFirstFrame() override;
};
