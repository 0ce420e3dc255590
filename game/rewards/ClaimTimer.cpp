/*
 * Runs a cool-down as a coroutine that steps _timer once a second, and switches between a reward
 * picture and a timer picture. Construct resumes an unfinished wait from the saved stamp, while
 * GetReward begins a full one and writes a new stamp. Both go through StartCountdown, whose handle
 * in countdown_ is what StopCountdown and IsCoolingDown rely on.
 */
#include "game/rewards/ClaimTimer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"

void ClaimTimer::Construct() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Warning("ClaimTimer: no composition root; no saved cool-down");
        return;
    }
    const float elapsed = GetTimeDifference(root->Progress().globalProgress.rewardTimer);
    // Zero stands for no usable stamp, so it must not count as a reward taken just now. With 60
    // seconds set, 45 elapsed resumes at 15, while 60 or more starts nothing.
    if (elapsed != 0.0f && elapsed <= _timerSeconds && _timerSeconds - elapsed > 0.0f) {
        SetRewardState(false);
        StartCountdown(_timerSeconds - elapsed);
    } else {
        _timer = 0.0f;
    }
}

float ClaimTimer::GetTimeDifference(const std::string& lastClick) const {
    return UtcStamp::SecondsSince(lastClick, _now(), "ClaimTimer");
}

void ClaimTimer::GetReward() {
    SetRewardState(false);
    // The old routine has to end first, or two of them would both take seconds off the shared
    // _timer.
    StopCountdown();
    StartCountdown(_timerSeconds);
    if (EntryPoint* root = EntryPoint::Instance())
        root->Progress().globalProgress.rewardTimer = UtcStamp::Format(_now());
}

void ClaimTimer::ResetTimer() {
    SetRewardState(true);
    StopCountdown();
}

void ClaimTimer::SetRewardState(bool isActive) {
    if (engine::Image* reward = _activeReward.Get()) reward->GetEntity().SetActive(isActive);
    if (engine::Image* timer = _activeTimer.Get()) timer->GetEntity().SetActive(!isActive);
}

void ClaimTimer::UpdateTimerProgress() {
    const float fill = _timerSeconds > 0.0f ? _timer / _timerSeconds : 0.0f;
    if (engine::Image* timer = _activeTimer.Get()) timer->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    if (engine::Label* text = _timeText.Get()) text->SetText(DataExtentions::ToTime(_timer));
}

void ClaimTimer::StartCountdown(float from) { countdown_ = StartRoutine(Countdown(from)); }

void ClaimTimer::StopCountdown() {
    if (countdown_ != 0) StopRoutine(countdown_);
    countdown_ = 0;
}

engine::Routine ClaimTimer::Countdown(float from) {
    _timer = from;
    UpdateTimerProgress();
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        UpdateTimerProgress();
        _timer -= 1.0f;
        // A start of 2.5 takes three waits: 1.5, 0.5, then -0.5, which is set to 0.
        if (_timer <= 0.0f) {
            _timer = 0.0f;
            countdown_ = 0;
            SetRewardState(true);
            co_return;
        }
    }
}
