/*
 * Serves each play from the copies already made and instantiates a template only when none is
 * free. Copies enter _instances once their VFX is found, and later plays search that list.
 */
#include "game/effects/FxPooler.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/effects/VFX.h"

namespace {
const char* TypeName(FX_Type type) { return type == FX_Type::Step ? "Step" : "Jump"; }
}  // namespace

void FxPooler::PlayFxAtPoint(const glm::vec3& position, FX_Type type) {
    VFX* effect = nullptr;
    for (const engine::Ref<VFX>& instance : _instances) {
        VFX* candidate = instance.Get();
        // Destroyed copies stay in the list as empty references, hence the null test before the
        // type is compared.
        if (candidate && candidate->fxType == type && candidate->IsAvailable()) {
            effect = candidate;
            break;
        }
    }
    if (effect) {
        // A reused copy may be inactive, so it is switched on before being placed and played.
        effect->GetEntity().SetActive(true);
    } else if (!(effect = Create(type))) {
        return;
    }
    effect->Transform().SetLocalPosition(position);
    if (engine::ParticleSystem* system = effect->particle.Get()) system->Play();
}

VFX* FxPooler::Create(FX_Type type) {
    for (const Template& entry : _vfxList) {
        if (entry.fxType != type || !entry.prefab) continue;
        engine::Entity* copy = entry.prefab->Instantiate(GetWorld(), Transform().Position(),
                                                         Transform().Rotation(), &GetEntity());
        VFX* effect = copy ? copy->GetComponent<VFX>() : nullptr;
        if (!effect) {
            engine::Log::Error(std::string("FxPooler: the ") + TypeName(type) +
                               " effect template has no VFX at its root");
            // The copy is already a child of the pooler, so it is destroyed here rather than left
            // behind untracked.
            if (copy) engine::Destroy(copy);
            return nullptr;
        }
        _instances.emplace_back(effect);
        return effect;
    }
    // The insert reports true only the first time a type is added, which keeps repeated steps from
    // filling the log.
    if (reported_.insert(type).second)
        engine::Log::Error(std::string("FxPooler: no ") + TypeName(type) +
                           " effect template; the effect is not shown");
    return nullptr;
}
