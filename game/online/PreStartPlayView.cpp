#include "game/online/PreStartPlayView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
void Show(const engine::Ref<engine::Entity>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void Write(const engine::Ref<engine::Label>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}
}  // namespace

void PreStartPlayView::ShowPreStartPlayView() { Show(preStartPlayViewObject, true); }
void PreStartPlayView::HidePreStartPlayView() { Show(preStartPlayViewObject, false); }
void PreStartPlayView::ShowPreStartBanner() { Show(preStartBanner, true); }
void PreStartPlayView::HidePreStartBanner() {
    Write(timerText, "");
    Show(preStartBanner, false);
}
void PreStartPlayView::ShowReadyBanner() { Show(readyBanner, true); }
void PreStartPlayView::HideReadyBanner() {
    Write(timerText, "");
    Show(readyBanner, false);
}

std::string PreStartPlayView::TimerText(float time) {
    // A count that overshoots its end reads 00:00, never a negative time; NaN counts as ended.
    if (!(time > 0.0f)) time = 0.0f;
    // Whole hundredths, halves to even (the default rounding mode), so 2.5 reads 02:50 and 0.996
    // reaches a whole second instead of showing 100 hundredths.
    // Beyond any real count the text stops growing, so the conversion stays in range.
    constexpr double kMostHundredths = 1.0e17;
    const double hundredths = std::min(std::nearbyint(static_cast<double>(time) * 100.0), kMostHundredths);
    const auto total = static_cast<long long>(hundredths);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", total / 100, total % 100);
    return text;
}

void PreStartPlayView::SetTimerText(float time) { Write(timerText, TimerText(time)); }

void PreStartPlayView::SetConnectedPlayers(const std::string& nameConnected) {
    _connected += "Player" + nameConnected + " connected \n\n";
    Write(connectedPlayers, _connected);
}

void PreStartPlayView::WaitingPlayerText(int count) { Write(waitingPlayerText, std::to_string(count)); }

void PreStartPlayView::HideForcibly() {
    Write(timerText, "");
    Show(preStartPlayViewObject, false);
    Show(readyBanner, false);
    Show(preStartBanner, false);
}
