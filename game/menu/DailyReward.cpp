/*
 * Decides on construction whether a reward is due, then either opens the panel or starts a
 * countdown. Construct must come first, since it supplies the counters and the button handlers.
 * Both buttons end in Claim, the doubled one through the advert callback OnClaim, and open_ limits
 * each opening to one payout. The step and the stamp live in the saved progress, which
 * SaveRewardTime updates together with the currencies.
 */
#include "game/menu/DailyReward.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/Progress.h"
#include "game/persistence/UtcStamp.h"
#include "game/shop/MenuServices.h"

void DailyReward::Construct(std::shared_ptr<CurrencyCounter> money, std::shared_ptr<CurrencyCounter> flasks) {
    _money = std::move(money);
    _flasks = std::move(flasks);
    if (_claimButton) _claimButton->onClick.AddListener(*this, [this] { Claim(); });
    if (_claimButtonX2) _claimButtonX2->onClick.AddListener(*this, [this] { ClaimX2(); });
    Progress* progress = MenuServices::SavedProgress();
    // Without saved progress the buttons are wired, but neither the panel nor the countdown
    // starts.
    if (!progress) return;
    RewardProgress& reward = progress->rewardProgress;
    const int steps = static_cast<int>(_items.size());
    if (steps > 0 && (reward.rewardCounter < 0 || reward.rewardCounter >= steps)) {
        // In C++ the remainder keeps the sign of the dividend, hence the added steps: with 7
        // steps, -1 becomes (-1 + 7) % 7 = 6, and 9 becomes 2.
        const int wrapped = (reward.rewardCounter % steps + steps) % steps;
        engine::Log::Warning(engine::Str("DailyReward '", Name(), "': saved step ", reward.rewardCounter,
                                         " is outside the ", steps, " steps; using step ", wrapped));
        reward.rewardCounter = wrapped;
    }
    const float elapsed = GetTimeDifference(reward.lastReward);
    // Exactly 0 stands for an absent or unreadable stamp, so the reward is due. A stamp 10 seconds
    // ahead gives -10, which makes the wait _rewardTime + 10.
    if (elapsed == 0.0f || elapsed >= _rewardTime)
        ShowRewardPanel();
    else
        StartCountdown(_rewardTime - elapsed);  // a stamp in the future waits longer
}

float DailyReward::GetTimeDifference(const std::string& lastClick) const {
    return UtcStamp::SecondsSince(lastClick, utcNow(), "DailyReward");
}

void DailyReward::ShowRewardPanel() {
    const Progress* progress = MenuServices::SavedProgress();
    const int current = progress ? progress->rewardProgress.rewardCounter : 0;
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i]) _items[i]->DrawValues(*this, static_cast<int>(i) == current);
    // Game time stands still until Claim sets the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
    open_ = true;
    _multyply = 1;
    if (_rewardPanel) _rewardPanel->SetActive(true);
}

void DailyReward::Claim() {
    if (!open_) return;  // paid already for this opening
    // Cleared before paying, so a second press or a late advert callback returns at the check
    // above.
    open_ = false;
    RewardItem* step = nullptr;
    for (const auto& item : _items)
        if (item && item->IsActive()) {
            step = item.Get();
            break;
        }
    if (step) {
        const int amount = step->RewardValue() * _multyply;
        if (step->RewardType() == PriceType::HardCurrency && _flasks)
            _flasks->AddCurrency(amount);
        else if (step->RewardType() == PriceType::SoftCurrency && _money)
            _money->AddCurrency(amount);
    }
    _multyply = 1;
    // Saved after the payout, so the record takes in the new amounts.
    SaveRewardTime();
    engine::Time::SetTimeScale(1.0f);
    MenuServices::PlaySound(SoundType::TakeCoin);
    if (_rewardPanel) _rewardPanel->SetActive(false);
    if (_notificationSender) _notificationSender->SendNotification(static_cast<int>(_rewardTime));
    StartCountdown(_rewardTime);
}

void DailyReward::ClaimX2() {
    if (!open_) return;
    // The panel stays open during the advert, so a plain Claim can still come first.
    MenuServices::ShowRewarded(*this, [this] { OnClaim(); });
}

void DailyReward::OnClaim() {
    if (!open_) return;  // an advert that completes after the claim pays nothing more
    // Must be set before Claim, which reads the factor and resets it to 1.
    _multyply = 2;
    Claim();
}

void DailyReward::SaveRewardTime() {
    Progress* progress = MenuServices::SavedProgress();
    if (!progress) return;
    RewardProgress& reward = progress->rewardProgress;
    reward.lastReward = UtcStamp::Format(utcNow());
    // With a limit of 7 the step goes 5, 6, 0.
    reward.rewardCounter = reward.rewardCounter < _maxRewardCounter - 1 ? reward.rewardCounter + 1 : 0;
    MenuServices::SaveCurrencies(_money.get(), _flasks.get());
}

// A countdown of the remaining seconds in steps of one second of game time; it stops at 0 and
// brings up nothing (the panel is offered at the next menu visit).
void DailyReward::StartCountdown(float seconds) {
    // Replaces a running countdown, so that two never lower _timer together.
    if (countdown_) CancelInvoke(countdown_);
    _timer = seconds > 0.0f ? seconds : 0.0f;
    countdown_ = Invoke(
        [this] {
            _timer = _timer > 1.0f ? _timer - 1.0f : 0.0f;
            if (_timer <= 0.0f && countdown_) {
                CancelInvoke(countdown_);
                countdown_ = 0;
            }
        },
        1.0f, 1.0f);
}
