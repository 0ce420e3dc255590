/*
 * Looks up emotes in the shared list and plays them on a character, with bubble and sound kept
 * apart from animation so that a caller can run either alone.
 */
#include "game/online/Emotes.h"

#include "engine/audio/AudioSystem.h"
#include "game/core/EntryPoint.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/WorldEmotionUI.h"
#include "game/persistence/Progress.h"

namespace Emotes {

const EmotionList* Shared() {
    const EntryPoint* root = EntryPoint::Instance();
    return root ? root->EmotionList() : nullptr;
}

const EmotionData* Find(EmotionType type) {
    const EmotionList* list = Shared();
    return list ? list->GetEmotion(type) : nullptr;
}

std::shared_ptr<const engine::AnimationClip> ClipFor(const EmotionList& list, const EmotionData& data) {
    if (data.emotionType != EmotionType::Dance) return data.animation;
    EntryPoint* root = EntryPoint::Instance();
    // Without a composition root the dance number falls back to 0.
    return list.DanceClip(root ? root->Progress().globalProgress.danceNumber : 0);
}

void ShowAndSound(engine::World& world, const EmotionData& data, WorldEmotionUI* bubble, glm::vec3 position) {
    if (bubble) bubble->SetEmotion(data.emotionSprite, data.GetTitle());
    // The sound does not depend on the bubble, so an emote without one is still heard.
    if (data.emotionSound) engine::AudioSystem::Of(world).PlayClipAtPoint(data.emotionSound, position, 1.0f);
}

void Animate(const EmotionList& list, const EmotionData& data, EmotionAnimation* animation) {
    if (!animation) return;
    // An emote without a clip never reaches AnimateEmotion, so an animation already running is
    // left to go on.
    if (std::shared_ptr<const engine::AnimationClip> clip = ClipFor(list, data))
        animation->AnimateEmotion(std::move(clip));
}

}  // namespace Emotes
