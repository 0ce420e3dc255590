#pragma once
// Marks an element with the emote it stands for; templates may place it, nothing reads it.
#include "engine/core/Component.h"
#include "game/core/EmotionList.h"

class EmotionText : public engine::Component {
public:
    EmotionType emotionType = EmotionType::None;
};
