/*
 * Passes trigger enters and exits to the Hider on the collider's entity; colliders of entities
 * without one are ignored.
 */
#include "game/rules/HidePlace.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/rules/Hider.h"

void HidePlace::OnTriggerEnter(engine::Collider& other) {
    if (auto* hider = other.GetEntity().GetComponent<Hider>()) hider->Hide();
}

void HidePlace::OnTriggerExit(engine::Collider& other) {
    if (auto* hider = other.GetEntity().GetComponent<Hider>()) hider->Show();
}
