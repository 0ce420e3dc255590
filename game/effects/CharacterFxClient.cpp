/*
 * Connects a model's animation events to the effect pool: the first frame finds the pool and the
 * animator and adds the listeners, and each event then ends in Play.
 */
#include "game/effects/CharacterFxClient.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/effects/FxPooler.h"

void CharacterFxClient::OnFirstFrame() {
    EntryPoint* root = EntryPoint::Instance();
    _pooler = root ? root->FxPooler() : nullptr;
    if (!_pooler)
        engine::Log::Warning("CharacterFxClient: " + Name() + " finds no effect pool; it shows no effects");
    engine::Animator* animator = GetEntity().GetComponentInChildren<engine::Animator>(true);
    // The search goes upwards only when nothing was found below, so an animator in the model wins
    // over one on a parent.
    if (!animator) animator = GetEntity().GetComponentInParent<engine::Animator>();
    if (animator) {
        animator->ClipEvent("PlayStep").AddListener(*this, [this](const engine::AnimationEvent&) {
            PlayStep();
        });
        animator->ClipEvent("PlayJump").AddListener(*this, [this](const engine::AnimationEvent&) {
            PlayJump();
        });
    }
}

void CharacterFxClient::PlayStep() { Play(false); }
void CharacterFxClient::PlayJump() { Play(true); }

void CharacterFxClient::Play(bool jump) {
    FxPooler* pooler = _pooler.Get();
    engine::Entity* point = _playPoint.Get();
    // A missing pool was already logged at the first frame, so steps are dropped here quietly.
    if (!pooler || !point) return;
    pooler->PlayFxAtPoint(point->Transform().Position(), jump ? FX_Type::Jump : FX_Type::Step);
}
