/*
 * Switches the pause panel between its settings window and its leave confirmation, and gives the
 * match HUD back when the player resumes. OnCreate binds the buttons to these methods and
 * OnDestroyed unbinds them. The closing paths leave the settings window active and the
 * confirmation inactive under a hidden panel.
 */
#include "game/online/OnlinePauseView.h"

#include <functional>

#include "game/core/EntryPoint.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/LeaveOnline.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"

namespace {
void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (auto* e = entity.Get()) e->SetActive(active);
}
}  // namespace

void OnlinePauseView::OnCreate() {
    // The table points at the button members themselves. It must not grow past the six slots of
    // bound_, since i is not checked against the array.
    const std::pair<engine::Ref<engine::Button>*, std::function<void()>> bindings[] = {
        {&continueButton, [this] { HidePause(); }},   {&leaveButton, [this] { ShowExitWindow(); }},
        {&closePauseButton, [this] { HidePause(); }}, {&closeExitButton, [this] { HidePause(); }},
        {&noStayButton, [this] { HidePause(); }},     {&yesLeeveButton, [this] { Leave(); }},
    };
    int i = 0;
    for (const auto& [button, call] : bindings) {
        // An unset button still uses up its slot, which stays empty and is passed over in
        // OnDestroyed.
        Bound& slot = bound_[i++];
        if (auto* b = button->Get()) {
            slot.button = b;
            slot.id = b->onClick.AddListener(*this, call);
        }
    }
}

void OnlinePauseView::OnDestroyed() {
    for (Bound& slot : bound_)
        if (auto* b = slot.button.Get()) b->onClick.RemoveListener(slot.id);
}

bool OnlinePauseView::IsShown() const {
    const engine::Entity* panel = pausePanel.Get();
    return panel && panel->ActiveSelf();
}

void OnlinePauseView::ShowPause() {
    SetActive(sureExitWindow, false);
    SetActive(pausePanel, true);
    SetActive(settingsWindow, true);
}

void OnlinePauseView::HidePause() {
    EntryPoint* root = EntryPoint::Instance();
    if (root) root->Cursor().Lock();
    if (OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr) {
        if (OnlineGameplayHUDView* hud = hub->OnlineGameplayHUDView()) hud->ShowGamePlayHud();
        if (EmotionsHUDView* emotes = hub->EmotionsHUDView()) emotes->ShowEmotionHud();
        if (::OnlineHUD* controls = hub->OnlineHUD()) controls->ShowHud();
    }
    // Outside the lookups above, so the panel closes even when there is no entry point or hub.
    ResetWindows();
}

void OnlinePauseView::ShowExitWindow() {
    SetActive(sureExitWindow, true);
    SetActive(settingsWindow, false);
}

// Unlike HidePause, this leaves the cursor and the match HUD as they are.
void OnlinePauseView::HideOnGameOver() {
    if (IsShown()) ResetWindows();
}

void OnlinePauseView::Leave() {
    // The hub's views outlive the match scene, so the panel is closed before leaving; otherwise it
    // would still be open in the lobby.
    SetActive(sureExitWindow, false);
    SetActive(pausePanel, false);
    SetActive(settingsWindow, true);
    LeaveForOnlineLobby();
}

void OnlinePauseView::HideForcibly() { ResetWindows(); }

void OnlinePauseView::ResetWindows() {
    SetActive(pausePanel, false);
    SetActive(settingsWindow, true);
    SetActive(sureExitWindow, false);
}
