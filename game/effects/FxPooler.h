#pragma once
// The shared pool of step and jump effects, under the composition root (at the world origin,
// unrotated and unscaled, since effects are placed by local position). A play reuses the first
// finished effect of its type, else makes a copy of that type's first template; copies stay
// children of the pooler across scene loads and are never dropped, so the pool grows only while
// every effect of a type is busy. A type without a template is logged once and not shown.
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/effects/FX_Type.h"

class VFX;

class FxPooler : public engine::Component {
public:
    // An effect template and the type its root's VFX has.
    struct Template {
        FX_Type fxType = FX_Type::Step;
        std::shared_ptr<const engine::ObjectTemplate> prefab;
    };
    std::vector<Template> _vfxList;

    void PlayFxAtPoint(const glm::vec3& position, FX_Type type);

    // The copies made so far (destroyed ones read empty).
    const std::vector<engine::Ref<VFX>>& Instances() const { return _instances; }

private:
    VFX* Create(FX_Type type);

    std::vector<engine::Ref<VFX>> _instances;
    std::set<FX_Type> reported_;  // types already logged as missing
};
