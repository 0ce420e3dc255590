#pragma once
// The root of an effect template: its kind and its particle system. Its template makes the system
// deactivate its object when the particles are done, which is when the pool may reuse it.
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/effects/FX_Type.h"

class VFX : public engine::Component {
public:
    FX_Type fxType = FX_Type::Step;
    engine::Ref<engine::ParticleSystem> particle;

    // Finished: not playing and its object no longer active.
    bool IsAvailable() const;
};
