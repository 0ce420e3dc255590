#pragma once
// The emote player of one room slot: the slot's bubble, the emote's sound at the slot and the emote's
// animation on the slot's character. A dance plays the dance this peer's own player chose, whoever
// sent it. When the slot's player leaves, the bubble and the animation go with them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EmotionList.h"

class WorldEmotionUI;
class EmotionAnimation;

class EmotionRoomListener : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<WorldEmotionUI> emotionUI;           // the slot's bubble
    engine::Ref<EmotionAnimation> emotionAnimation;  // on the slot's character

    // The slot's player sent this emote (already range-checked by the room). A type the emote list
    // lacks shows nothing.
    void Emotion(EmotionType emotionType);
    // The slot was freed: no bubble, no animation.
    void Clear();

    EmotionType LastEmotion() const { return _last; }
    int EmotionCount() const { return _count; }

private:
    EmotionType _last = EmotionType::None;
    int _count = 0;
};
