/*
 * Both events test for a character mover first, so other colliders keep the parent they have; a
 * leaving character ends with no parent, whatever it had before entry.
 */
#include "game/mechanics/ParentController.h"

#include "engine/core/Entity.h"
#include "engine/physics/CharacterMover.h"

void ParentController::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetEntity().GetComponent<engine::CharacterMover>()) return;
    other.GetEntity().Transform().SetParent(&Transform(), true);
}

void ParentController::OnTriggerExit(engine::Collider& other) {
    if (!other.GetEntity().GetComponent<engine::CharacterMover>()) return;
    other.GetEntity().Transform().SetParent(nullptr, true);
}
