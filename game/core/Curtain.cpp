/*
 * Plays the overlay's animator states and, once the closing clip calls Loading, passes the
 * remembered scene to the subscribers of OnShow.
 */
#include "game/core/Curtain.h"

#include "engine/animation/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

void Curtain::ShowCurtain(Scenes scene) {
    // Stored before the clip starts, so Loading reads this request's scene.
    _sceneName = scene;
    Play("Show");
}

void Curtain::HideCurtain() { Play("Hide"); }

void Curtain::SimpleShowCurtein() { Play("ShowSimple"); }

void Curtain::Loading() { OnShow.Raise(_sceneName); }

void Curtain::Play(std::string_view state) {
    auto* animator = GetEntity().GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error(engine::Str("Curtain '", Name(), "' has no animator to play \"", state, "\""));
        return;
    }
    animator->Play(state);
}
