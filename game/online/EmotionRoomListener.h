#pragma once
// The emote player of one room slot: what the room hands it when the slot's player sends an emote.
// The bubble and the character's animation that show it arrive with the emote panel; until then
// the listener keeps the emote it was last given, which is what they will show.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/core/EmotionList.h"

class EmotionRoomListener : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<engine::Entity> emotionUI;         // the slot's bubble holder, over its character
    engine::Ref<engine::Entity> emotionAnimation;  // the slot's character, which plays the emote

    // The slot's player sent this emote (already range-checked by the room).
    void Emotion(EmotionType emotionType);

    EmotionType LastEmotion() const { return _last; }
    int EmotionCount() const { return _count; }

private:
    EmotionType _last = EmotionType::None;
    int _count = 0;
};
