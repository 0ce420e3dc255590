/*
 * Swaps an emote's clip into the animator and holds a boolean up while a routine waits for the
 * end. emotionCor is the handle of that routine and 0 when none runs, which is what IsPlaying
 * reads.
 */
#include "game/online/EmotionAnimation.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimatorOverrideController.h"
#include "game/online/OnlinePlayerInput.h"

void EmotionAnimation::AnimateEmotion(std::shared_ptr<const engine::AnimationClip> animationClip) {
    OverrideAnimationClip(std::move(animationClip), NameEmotion);
    // Ends the previous routine before a new one starts; otherwise the old one would later zero
    // the new handle and lower the flag in the middle of the new emote.
    ClearEmotion();
    // A routine belongs to an active component; a hidden character plays nothing.
    if (IsActiveAndEnabled()) emotionCor = StartRoutine(EmotionRoutine());
}

void EmotionAnimation::OverrideAnimationClip(std::shared_ptr<const engine::AnimationClip> clip,
                                             const char* nameState) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    std::shared_ptr<const engine::AnimatorController> base = animator->EffectiveController();
    if (!base) return;
    auto over = std::make_shared<engine::AnimatorOverrideController>(std::move(base));
    over->SetClip(nameState, std::move(clip));
    animator->SetController(std::move(over));
}

void EmotionAnimation::ClearEmotion() {
    if (emotionCor != 0) StopRoutine(emotionCor);
    emotionCor = 0;
    SetFlag(false);
}

// Lowers the flag only; the routine is not stopped, so IsPlaying can stay true.
void EmotionAnimation::StopEmotion() { SetFlag(false); }

void EmotionAnimation::SetFlag(bool on) {
    engine::Animator* animator = anim.Get();
    if (animator && animator->HasParameter(AnimBool)) animator->SetBool(AnimBool, on);
}

engine::Routine EmotionAnimation::EmotionRoutine() {
    SetFlag(true);
    if (playerInput) {
        EmotionAnimation* self = this;
        co_await engine::WaitUntil{[self] {
            const Network::OnlinePlayerInput* input = self->playerInput.Get();
            // Looked up anew at each check, so an input holder that goes away ends the wait.
            if (!input) return true;
            const glm::vec2 move = input->MoveInput;
            // Compares squared lengths: 1e-10 means a move vector at least 0.00001 long.
            return glm::dot(move, move) >= kStillSquared;
        }};
    } else {
        co_await engine::WaitRealSeconds{kRealSeconds};
    }
    // Cleared by the routine itself, so a later ClearEmotion does not try to stop one that has
    // ended.
    emotionCor = 0;
    SetFlag(false);
}
