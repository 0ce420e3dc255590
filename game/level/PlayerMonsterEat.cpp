/*
 * Colliders whose own entity has no BaseDie are ignored, so OnEat is raised for hiders alone.
 */
#include "game/level/PlayerMonsterEat.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/rules/BaseDie.h"

void PlayerMonsterEat::OnTriggerEnter(engine::Collider& other) {
    BaseDie* hider = other.GetEntity().GetComponent<BaseDie>();
    if (!hider) return;
    hider->Die(true);
    OnEat.Invoke();
}
