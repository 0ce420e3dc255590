/*
 * Turns movement calls into animator parameters; IsMoving stays true until PlayIdle, and
 * PlayAttack leaves it as it was.
 */
#include "game/monster/BotAnimator.h"

void BotAnimator::PlayMove(float speed) {
    if (!_animator) return;
    _animator->SetBool(IsMoving, true);
    _animator->SetFloat(Speed, speed);
}

void BotAnimator::PlayIdle() {
    if (_animator) _animator->SetBool(IsMoving, false);
}

void BotAnimator::PlayAttack() {
    if (_animator) _animator->SetTrigger(Attack);
}
