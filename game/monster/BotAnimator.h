#pragma once
// The AI monster's animator parameters. Without an animator every call does nothing.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BotAnimator : public engine::Component {
public:
    static constexpr std::string_view IsMoving = "IsMoving";  // boolean
    static constexpr std::string_view Speed = "Speed";        // float
    static constexpr std::string_view Attack = "Attack";      // trigger

    engine::Ref<engine::Animator> _animator;  // set by the template

    void PlayMove(float speed);
    void PlayIdle();
    void PlayAttack();
};
