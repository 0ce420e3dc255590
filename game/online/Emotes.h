#pragma once
// What the room's slots and the match's avatars share when an emote reaches them: the shared emote
// list, and the playing of one emote on a character (bubble, sound, animation).
#include <glm/vec3.hpp>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "game/core/EmotionList.h"

namespace engine {
class World;
}
class WorldEmotionUI;
class EmotionAnimation;

namespace Emotes {

// The composition root's emote list, or nullptr.
const EmotionList* Shared();
// The emote's data in the shared list, or nullptr (a type the list lacks).
const EmotionData* Find(EmotionType type);
// The clip a character plays for the emote: for Dance the dance this peer's player chose (range
// checked), else the emote's own animation, if any.
std::shared_ptr<const engine::AnimationClip> ClipFor(const EmotionList& list, const EmotionData& data);
// The bubble and the sound at `position`; a missing bubble shows nothing.
void ShowAndSound(engine::World& world, const EmotionData& data, WorldEmotionUI* bubble, glm::vec3 position);
// The emote's animation on `animation`, when the emote has one.
void Animate(const EmotionList& list, const EmotionData& data, EmotionAnimation* animation);

}  // namespace Emotes
