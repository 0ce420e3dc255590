/*
 * Filters trigger contacts by tag and passes them on as events, looking up the owning player on
 * entry.
 */
#include "game/online/OnlineTrigger.h"

#include "engine/core/Entity.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/physics/Collider.h"
#include "game/game/Layers.h"

engine::PlayerRef OwnerOfCollider(const engine::Collider& collider) {
    const auto* object = collider.GetEntity().GetComponentInParent<engine::NetworkObject>();
    // A tagged collider with no network object above it still raises OnEnterAction, carrying None,
    // so its handlers must expect that value.
    return object ? object->StateAuthority() : engine::PlayerRef::None();
}

void OnlineTrigger::DeactivateTrigger() { GetEntity().SetActive(false); }

void OnlineTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetEntity().CompareTag(Tags::Player)) return;
    OnEnter.Invoke();
    OnEnterAction.Raise(OwnerOfCollider(other));
}

void OnlineTrigger::OnTriggerExit(engine::Collider&) { OnExit.Invoke(); }
