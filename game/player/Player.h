#pragma once
// The root of the player's character template: hands out the character's parts, all set in the
// template.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"
#include "game/player/ThirdPersonController.h"

class Player : public engine::Component {
public:
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<::ThirdPersonController> _thirdPersonController;

    // Empty once the part is gone (or was never set).
    engine::CharacterMover* Controller() const { return _controller.Get(); }
    engine::Animator* Animator() const { return _animator.Get(); }
    ::ThirdPersonController* ThirdPersonController() const { return _thirdPersonController.Get(); }
};
