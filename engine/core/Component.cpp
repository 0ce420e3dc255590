/*
 * Passes a component's requests on to its entity and, through the entity's world, to the
 * scheduler, naming the component as owner so its routines and delayed calls can be stopped
 * together. Entity::Attach sets entity_, so a component's constructor has no entity to reach yet.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace engine {

engine::Transform& Component::Transform() const { return entity_->Transform(); }
World& Component::GetWorld() const { return entity_->GetWorld(); }
const std::string& Component::Name() const { return entity_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the entity is told, because ActivateComponent reads enabled_ and skips
    // OnActivate while it is false.
    enabled_ = enabled;
    if (enabled)
        entity_->ActivateComponent(*this);
    else
        entity_->DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().GetScheduler().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { GetWorld().GetScheduler().Stop(handle); }
void Component::StopAllRoutines() { GetWorld().GetScheduler().StopOwnedBy(this); }

DelayedCallId Component::Invoke(std::function<void()> call, float delaySeconds, float repeatRate) {
    return GetWorld().GetScheduler().Invoke(this, std::move(call), delaySeconds, repeatRate);
}
void Component::CancelInvoke(DelayedCallId id) { GetWorld().GetScheduler().CancelInvoke(id); }
void Component::CancelAllInvokes() { GetWorld().GetScheduler().CancelInvokesOwnedBy(this); }

}  // namespace engine
