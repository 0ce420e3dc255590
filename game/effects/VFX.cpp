/*
 * A missing particle system counts as not playing, so the object's activity alone decides.
 */
#include "game/effects/VFX.h"

#include "engine/core/Entity.h"

bool VFX::IsAvailable() const {
    const engine::ParticleSystem* system = particle.Get();
    return !(system && system->IsPlaying()) && !GetEntity().ActiveInHierarchy();
}
