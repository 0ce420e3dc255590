/*
 * Turns a click into onEmotion carrying the type held at that moment; a repeated Init changes type
 * and caption but adds no second click listener.
 */
#include "game/online/EmotionButton.h"

void EmotionButton::Init(EmotionType type, const std::string& info) {
    emotionType = type;
    if (engine::Label* label = titleText.Get()) label->SetText(info);
    engine::Button* button = emotionButton.Get();
    if (!button || bound_) return;
    bound_ = button;
    clickId_ = button->onClick.AddListener(*this, [this] { onEmotion.Raise(emotionType); });
}

void EmotionButton::OnDestroyed() {
    if (engine::Button* button = bound_.Get()) button->onClick.RemoveListener(clickId_);
}
