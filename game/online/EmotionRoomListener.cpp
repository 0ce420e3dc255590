/*
 * Plays an emote on a room slot by looking its data up once and handing it to the shared bubble,
 * sound and animation helpers.
 */
#include "game/online/EmotionRoomListener.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/online/Emotes.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/WorldEmotionUI.h"

void EmotionRoomListener::Emotion(EmotionType emotionType) {
    // Recorded before the lookup, so a type the list lacks still changes LastEmotion and
    // EmotionCount.
    _last = emotionType;
    ++_count;
    const EmotionList* list = Emotes::Shared();
    const EmotionData* data = list ? list->GetEmotion(emotionType) : nullptr;
    if (!data) return;
    Emotes::ShowAndSound(GetWorld(), *data, emotionUI.Get(), GetEntity().Transform().Position());
    Emotes::Animate(*list, *data, emotionAnimation.Get());
}

void EmotionRoomListener::Clear() {
    if (WorldEmotionUI* bubble = emotionUI.Get()) bubble->Hide();
    if (EmotionAnimation* animation = emotionAnimation.Get()) animation->ClearEmotion();
}
