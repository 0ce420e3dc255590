#pragma once
// A reward safe: its panel offers money and flasks for a rewarded advert. A completed advert pays
// both into the counters it was handed, copies both into the progress record and saves; the safe
// then stays shut for the rest of the level (it pays once however often it is claimed).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class CurrencyCounter;

class RewardSafe : public engine::Component {
public:
    engine::Ref<engine::Entity> _rewardPanel;
    engine::Ref<engine::Button> _claim;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Label> _flaskRewardText;
    int _reward = 0;
    int _flaskReward = 0;
    engine::BoundEvent<> OnClaimEvent;

    void Construct(std::shared_ptr<CurrencyCounter> currency, std::shared_ptr<CurrencyCounter> flaskCounter);
    void ShowRewardPanel();
    void Claim();
    void Close();
    void OnClaim();

    bool IsOpen() const { return _isOpen; }

private:
    bool _isOpen = false;
    std::shared_ptr<CurrencyCounter> _currency;
    std::shared_ptr<CurrencyCounter> _flaskCounter;
    engine::SubscriptionId claimListener_ = 0;
    engine::SubscriptionId closeListener_ = 0;
};
