#pragma once
// The daily reward: a cycle of steps, one claim each, offered when the menu opens once `_rewardTime`
// seconds have passed since the last claim (or nothing was ever claimed). The panel pauses the
// menu; a claim pays the highlighted step (twice after a completed advert), stamps the time,
// advances the step, saves, resumes and schedules the reward-ready reminder.
//
// Stamps are written as ISO 8601 in UTC; older ones written as the general date and time of one of
// the game's languages still read. A stamp that cannot be read counts as absent (the reward is
// due), with a warning; a stamp in the future shows nothing until the clock has passed it by
// `_rewardTime`. A saved step outside the list wraps into it. Each opening of the panel pays at
// most once, whether buttons are pressed quickly or an advert completes late.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/menu/RewardItem.h"
#include "game/services/NotificationSender.h"

class CurrencyCounter;

class DailyReward : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    engine::Ref<engine::Entity> _rewardPanel;
    float _rewardTime = 86400.0f;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _claimButtonX2;
    engine::Ref<NotificationSender> _notificationSender;
    std::vector<engine::Ref<RewardItem>> _items;
    int _maxRewardCounter = 7;

    // The current UTC time; tests replace it.
    static inline std::function<TimePoint()> utcNow = [] { return std::chrono::system_clock::now(); };

    void Construct(std::shared_ptr<CurrencyCounter> money, std::shared_ptr<CurrencyCounter> flasks);
    void ShowRewardPanel();
    void Claim();
    void ClaimX2();
    void OnClaim();
    void SaveRewardTime();
    // Seconds since `lastClick` (negative when it lies in the future); 0 for an empty or unreadable text.
    float GetTimeDifference(const std::string& lastClick) const;

    float Timer() const { return _timer; }
    bool IsOpen() const { return open_; }

private:
    void StartCountdown(float seconds);

    float _timer = 0.0f;
    std::shared_ptr<CurrencyCounter> _money;
    std::shared_ptr<CurrencyCounter> _flasks;
    int _multyply = 1;
    bool open_ = false;  // the panel is up and its step not yet paid
    engine::DelayedCallId countdown_ = 0;
};
