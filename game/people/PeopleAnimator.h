#pragma once
// The computer-controlled hider's animator parameters. Without an animator every call does nothing.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PeopleAnimator : public engine::Component {
public:
    static constexpr std::string_view Speed = "Speed";   // float
    static constexpr std::string_view Jump = "Jump";     // boolean
    static constexpr std::string_view Landing = "Land";  // boolean

    engine::Ref<engine::Animator> _animator;  // set by the template

    void PlayMove(float speed);
    void StartJump(bool jumping);
    void Land(bool landing);
};
