#pragma once
// Swaps a model's look for a hiding material and back. Hide first finds the model's renderers
// (children included, inactive ones too, each only if its own object is active) and keeps their
// materials; Show puts each kept material back. The renderers are found only once, so a part
// switched on after the first Hide is neither hidden nor restored later.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class SkinHider : public engine::Component {
public:
    engine::MaterialRef _hideMaterial;

    void Hide();
    void Show();
    void FindAllSkins();

    int RendererCount() const { return static_cast<int>(_renderers.size()); }

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    std::map<const engine::MeshRenderer*, engine::MaterialRef> _originalMaterials;
};
