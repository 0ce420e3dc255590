/*
 * Filters touches by a FlaskChecker on the collider's own entity, then reports the avatar's owner
 * before raising the plain event.
 */
#include "game/online/OnlineFlaskTrigger.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/level/FlaskChecker.h"
#include "game/online/OnlineTrigger.h"

void OnlineFlaskTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetEntity().GetComponent<FlaskChecker>()) return;
    OnEnterAction.Raise(OwnerOfCollider(other));
    OnEnter.Invoke();
}
