#pragma once
// A cool-down widget: while cooling down it shows the remaining time and a fill of the remaining
// part (0..1), in game-time seconds; when done it shows the reward. Taking the reward (GetReward)
// starts the cool-down and stamps the time into the progress record in memory (the next save
// stores it); Construct resumes a cool-down from that stamp. A stamp that cannot be read counts as
// absent.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/persistence/UtcStamp.h"

class ClaimTimer : public engine::Component {
public:
    float _timerSeconds = 60.0f;
    engine::Ref<engine::Image> _activeReward;
    engine::Ref<engine::Image> _activeTimer;
    engine::Ref<engine::Label> _timeText;
    // The wall clock in UTC (tests set their own).
    std::function<UtcStamp::TimePoint()> _now = [] { return std::chrono::system_clock::now(); };

    void Construct();
    void GetReward();
    void ResetTimer();
    void SetRewardState(bool isActive);
    void UpdateTimerProgress();
    // Seconds since the stamp; 0 for an empty or unreadable one.
    float GetTimeDifference(const std::string& lastClick) const;

    float Remaining() const { return _timer; }
    bool IsCoolingDown() const { return countdown_ != 0; }

private:
    engine::Routine Countdown(float from);
    void StartCountdown(float from);
    void StopCountdown();

    float _timer = 0.0f;
    engine::RoutineHandle countdown_ = 0;
};
