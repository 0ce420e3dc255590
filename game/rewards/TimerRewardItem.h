#pragma once
// One reward of a chest: shows its amount and picture, counts down to its interval on the chest's
// ticks, then offers its button; claiming pays once through the chest and removes this component.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/rewards/RewardType.h"

class CurrencyCounter;
class TimerReward;

class TimerRewardItem : public engine::Component {
public:
    std::shared_ptr<const TimerRewardData> _rewardData;
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Label> _timerText;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<TimerReward> _timerReward;

    // Without its data or its chest it stays as the scene shows it (logged).
    void Construct(std::shared_ptr<CurrencyCounter> money, std::shared_ptr<CurrencyCounter> flasks);
    void Claim();
    void DrawTime(float time);
    void ActivateRewardButton();

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = false;
    bool claimed_ = false;
    std::shared_ptr<CurrencyCounter> _money;
    std::shared_ptr<CurrencyCounter> _flasks;
    engine::Subscription tick_;
    engine::SubscriptionId buttonListener_ = 0;
};
