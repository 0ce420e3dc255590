/*
 * Trigger events set and clear one shared mover reference, and OnFrame turns the force into a
 * displacement: 3 per second over 0.02 s gives 0.06.
 */
#include "game/mechanics/MoveForce.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

void MoveForce::OnTriggerEnter(engine::Collider& other) {
    _player = other.GetEntity().GetComponent<engine::CharacterMover>();
}

void MoveForce::OnTriggerExit(engine::Collider& other) {
    if (other.GetEntity().GetComponent<engine::CharacterMover>()) _player.Reset();
}

void MoveForce::OnFrame() {
    if (engine::CharacterMover* mover = _player.Get()) mover->Move(force * engine::Time::DeltaTime());
}
