#pragma once
// One button of the emote panel: its emote, its caption, and the press that names the emote.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/EmotionList.h"

class EmotionButton : public engine::Component {
public:
    engine::Event<EmotionType> onEmotion;
    EmotionType emotionType = EmotionType::None;
    engine::Ref<engine::Button> emotionButton;
    engine::Ref<engine::Label> titleText;

    void Init(EmotionType type, const std::string& info);
    void OnDestroyed() override;

private:
    engine::Ref<engine::Button> bound_;
    engine::SubscriptionId clickId_ = 0;
};
