#pragma once
// Keeps its object at `_offset` (world units) from its target after every frame's updates; its
// rotation is left alone. A target that is gone leaves it where it is.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class ObjectFollow : public engine::Component {
public:
    engine::Ref<engine::Entity> _target;
    glm::vec3 _offset{0.0f};

    void OnLateFrame() override;
};
