/*
 * Turns each collider's enter and exit into events. On an enter, OnEnter runs before
 * OnEnterAction, and only the latter says whether it was the player.
 */
#include "game/rules/Trigger.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/game/Layers.h"

void Trigger::DeactivateTrigger() { GetEntity().SetActive(false); }

void Trigger::OnTriggerEnter(engine::Collider& other) {
    OnEnter.Invoke();
    OnEnterAction.Raise(other.GetEntity().CompareTag(Tags::Player));
    engine::Log::Info("PlayerEnter");
}

void Trigger::OnTriggerExit(engine::Collider& /*other*/) { OnExit.Invoke(); }
