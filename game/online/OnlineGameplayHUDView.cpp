#include "game/online/OnlineGameplayHUDView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "game/core/EntryPoint.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/online/OnlinePlayerDie.h"

namespace {
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (auto* e = entity.Get()) e->SetActive(active);
}
}  // namespace

void OnlineGameplayHUDView::OnCreate() {
    isLock = engine::Application::Services().IsCursorLocked();
    if (auto* button = pauseButton.Get()) {
        pauseBound_ = button;
        pauseId_ = button->onClick.AddListener(*this, [this] { PressPause(); });
    }
    // The avatar's death call names the caught player on every peer but the victim's.
    OnlinePlayerDie::onShowCatchedPlayer->Add(*this,
                                              [this](const std::string& name) { SetCatchedPlayer(name); });
}

void OnlineGameplayHUDView::OnDestroyed() {
    ClearHider();
    if (auto* button = pauseBound_.Get()) button->onClick.RemoveListener(pauseId_);
}

void OnlineGameplayHUDView::PressPause() {
    HideGamePlayHud();
    EntryPoint* root = EntryPoint::Instance();
    OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr;
    if (!hub) return;
    if (::OnlineHUD* controls = hub->OnlineHUD()) controls->HidePanel();
    if (EmotionsHUDView* emotes = hub->EmotionsHUDView()) emotes->HideEmotionHud();
    if (OnlinePauseView* pause = hub->OnlinePauseView()) pause->ShowPause();
}

void OnlineGameplayHUDView::SetFlasks(int count) { SetText(_flaskCounterText, std::to_string(count)); }

void OnlineGameplayHUDView::SetPeople(int count, int max) {
    const std::string text = std::to_string(count) + "/" + std::to_string(max);
    engine::Log::Info(":SEtPeople " + text);
    SetText(_peopleCounterText, text);
}

void OnlineGameplayHUDView::SetKeys(int count, int max) {
    SetText(_keyCounterText, std::to_string(count) + "/" + std::to_string(max));
}

void OnlineGameplayHUDView::ShowGamePlayHud() { SetActive(_gamePlayHud, true); }
void OnlineGameplayHUDView::HideGamePlayHud() { SetActive(_gamePlayHud, false); }

bool OnlineGameplayHUDView::IsShown() const {
    const engine::Entity* hud = _gamePlayHud.Get();
    return hud && hud->ActiveSelf();
}

std::string OnlineGameplayHUDView::TimerText(float time) {
    // A round that overshoots its end reads 00:00, never a negative time; NaN counts as ended, and
    // beyond any real round the text stops growing so the conversion stays in range.
    if (!(time > 0.0f)) time = 0.0f;
    constexpr double kMostSeconds = 1.0e15;
    const double t = std::min(static_cast<double>(time), kMostSeconds);
    const double whole = std::floor(t);
    char text[48];
    if (whole >= 10.0) {
        std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(whole));
        return text;
    }
    // Hundredths round halves to even (the default rounding mode); 9.996 reaches the next whole
    // second instead of showing 100 hundredths.
    const auto hundredths =
        static_cast<long long>(std::nearbyint((t - whole) * 100.0)) + static_cast<long long>(whole) * 100;
    if (hundredths >= 1000) return "10";
    std::snprintf(text, sizeof text, "%02lld:%02lld", hundredths / 100, hundredths % 100);
    return text;
}

void OnlineGameplayHUDView::SetTimerText(float time) { SetText(_timerText, TimerText(time)); }

void OnlineGameplayHUDView::SetCatchedPlayer(const std::string& nameCatched) {
    SetText(_catchedPlayerName, nameCatched);
    if (auto* label = _catchedPlayerName.Get()) label->GetEntity().SetActive(true);
    ClearHider();
    _hider = StartRoutine([](OnlineGameplayHUDView* self) -> engine::Routine {
        co_await engine::WaitSeconds{kNoticeSeconds};
        self->_hider = 0;
        SetText(self->_catchedPlayerName, "");
        if (auto* label = self->_catchedPlayerName.Get()) label->GetEntity().SetActive(false);
    }(this));
}

void OnlineGameplayHUDView::ClearHider() {
    if (_hider != 0) StopRoutine(_hider);
    _hider = 0;
}

void OnlineGameplayHUDView::OnFrame() {
    const bool tab = engine::InputDevices::Of(GetWorld()).GetKeyboard().IsPressed(engine::Key::Tab);
    const bool released = tabHeld_ && !tab;
    tabHeld_ = tab;
    // Only while the match HUD shows: the view lives through the lobby and the room, whose text
    // fields and buttons need the cursor free (and Tab for themselves).
    if (!released || !IsShown()) return;
    EntryPoint* root = EntryPoint::Instance();
    // The view's idea of the lock follows the lock itself: the view is made in the lobby, the
    // match's controls lock the cursor later, and a Tab must never be spent locking it again.
    isLock = !engine::Application::Services().IsCursorLocked();
    if (!root) return;
    if (isLock)
        root->Cursor().Lock();
    else
        root->Cursor().Unlock();
}

void OnlineGameplayHUDView::HideForcibly() { HideGamePlayHud(); }
