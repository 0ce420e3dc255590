/*
 * Filters trigger entries by a FlaskChecker on the collider's own entity before raising OnEnter.
 */
#include "game/level/FlaskTrigger.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/level/FlaskChecker.h"

void FlaskTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.GetEntity().GetComponent<FlaskChecker>()) OnEnter.Invoke();
}
