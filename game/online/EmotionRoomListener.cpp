#include "game/online/EmotionRoomListener.h"

void EmotionRoomListener::Emotion(EmotionType emotionType) {
    _last = emotionType;
    ++_count;
}
