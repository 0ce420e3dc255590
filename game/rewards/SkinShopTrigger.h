#pragma once
// An outfit booth: entering it parks the player's character at `_enter` (its mover off, the HUD
// unable to pause, the cursor free); leaving through the booth's button puts it at `_exit` and
// gives the controls back.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"

class HUD;

class SkinShopTrigger : public engine::Component {
public:
    engine::Ref<engine::Entity> _enter;
    engine::Ref<engine::Entity> _exit;
    engine::BoundEvent<> OnShopEnter;
    engine::BoundEvent<> OnShopExit;

    void SetPlayer(engine::CharacterMover& controller, engine::Animator* animator);
    void SetHUD(HUD& hud);
    // Without a player (never set up, or gone) nothing happens (logged).
    void EnterShop();
    void ExitShop();
    void SetControllerTransform(engine::Entity& target);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::CharacterMover> _controller;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<HUD> _hud;
};
