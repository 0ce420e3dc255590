#pragma once
// Gives a renderer a look of its own: at creation (taking the renderer on its object when none is
// set) the renderer gets a private copy of its material, so per-object changes of colour never
// reach the other objects sharing that material.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class Gpu_Instance : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> m_Renderer;

    void OnCreate() override;
};
