#pragma once
// Plays an emote on a character: the emote's clip takes the place of the animator's placeholder
// clip "Dance01" and the boolean "Emotion" plays that state until the character's first move (with
// an input holder: an avatar) or for ten seconds of real time (a room slot's character). Each new
// emote wraps the animator's plain controller afresh, so overrides never nest, and ends the
// previous one first.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Network {
class OnlinePlayerInput;
}

class EmotionAnimation : public engine::Component {
public:
    static constexpr const char* NameEmotion = "Dance01";
    static constexpr const char* AnimBool = "Emotion";
    static constexpr float kRealSeconds = 10.0f;  // without an input holder
    static constexpr float kStillSquared = 1e-10f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<Network::OnlinePlayerInput> playerInput;  // an avatar's; absent on a room slot

    void AnimateEmotion(std::shared_ptr<const engine::AnimationClip> animationClip);
    void OverrideAnimationClip(std::shared_ptr<const engine::AnimationClip> clip, const char* nameState);
    void ClearEmotion();
    void StopEmotion();

    bool IsPlaying() const { return emotionCor != 0; }

    void OnDeactivate() override { ClearEmotion(); }
    void OnDestroyed() override { ClearEmotion(); }

private:
    engine::Routine EmotionRoutine();
    void SetFlag(bool on);

    engine::RoutineHandle emotionCor = 0;
};
