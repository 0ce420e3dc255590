/*
 * Passes the hider's speed and its jump and landing flags on to the matching named animator
 * parameters.
 */
#include "game/people/PeopleAnimator.h"

void PeopleAnimator::PlayMove(float speed) {
    if (_animator) _animator->SetFloat(Speed, speed);
}

void PeopleAnimator::StartJump(bool jumping) {
    if (_animator) _animator->SetBool(Jump, jumping);
}

void PeopleAnimator::Land(bool landing) {
    if (_animator) _animator->SetBool(Landing, landing);
}
