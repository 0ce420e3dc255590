/*
 * Shows an emote bubble for a limited time with one routine, whose handle in hiding_ is nonzero
 * while a wait is pending. SetEmotion cancels that wait before starting another, and the late step
 * keeps the bubble at its target.
 */
#include "game/online/WorldEmotionUI.h"

void WorldEmotionUI::OnFirstFrame() {
    if (hiding_ == 0) Show(false);  // an emote may already show in the frame it was made
}

void WorldEmotionUI::Show(bool shown) {
    if (engine::Entity* part = bubble.Get()) part->SetActive(shown);
}

bool WorldEmotionUI::IsShown() const {
    const engine::Entity* part = bubble.Get();
    return part && part->ActiveSelf();
}

void WorldEmotionUI::Hide() {
    if (hiding_ != 0) StopRoutine(hiding_);
    hiding_ = 0;
    Show(false);
}

void WorldEmotionUI::SetEmotion(std::shared_ptr<const engine::Sprite> emotionSprite,
                                const std::string& emotionInfo) {
    // Without this, an earlier wait would run out and hide the new emote too soon. It also leaves
    // the bubble hidden when the component is inactive and no routine starts.
    Hide();
    if (engine::Label* label = emotionText.Get()) label->SetText(emotionInfo);
    if (engine::Image* image = emotionImage.Get()) image->SetSprite(std::move(emotionSprite));
    // A newer emote during the wait starts the full time again.
    if (IsActiveAndEnabled()) hiding_ = StartRoutine(HideAfter());
}

engine::Routine WorldEmotionUI::HideAfter() {
    Show(true);
    co_await engine::WaitSeconds{hideTime};
    // Cleared as the wait ends, so a later Hide does not stop a finished routine.
    hiding_ = 0;
    Show(false);
}

void WorldEmotionUI::AfterFrame() {
    WorldUI::AfterFrame();
    if (engine::Entity* followed = target.Get())
        GetEntity().Transform().SetPosition(followed->Transform().Position() + offset);
}
