#pragma once
// The root of an online avatar's template: hands out the avatar's parts, all set in the template.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/online/OnlineThirdPersonController.h"

class OnlinePlayer : public engine::Component {
public:
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Network::OnlineThirdPersonController> _thirdPersonController;
    engine::Ref<::CustomSkinActivator> _customSkinActivator;  // none on the monster

    engine::CharacterMover* Controller() const { return _controller.Get(); }
    engine::Animator* Animator() const { return _animator.Get(); }
    Network::OnlineThirdPersonController* ThirdPersonController() const {
        return _thirdPersonController.Get();
    }
    ::CustomSkinActivator* CustomSkinActivator() const { return _customSkinActivator.Get(); }
};
