/*
 * Calls Die(false) on entering objects that carry a PlayerDie, and ignores all others.
 */
#include "game/mechanics/DeadZone.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/rules/PlayerDie.h"

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    if (auto* player = other.GetEntity().GetComponent<PlayerDie>()) player->Die(false);
}
