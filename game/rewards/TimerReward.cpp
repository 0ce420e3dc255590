/*
 * Pays timed rewards from a chest whose clock its items share. Count adds a second to _timer and
 * raises OnTick; a subscribed TimerRewardItem draws its remaining time from that and shows its
 * button once its interval is reached. A press goes from the item's Claim to the chest's Claim,
 * which picks the counter and pays it. An item gets ticks only after its Construct has succeeded.
 */
#include "game/rewards/TimerReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/SaveLoad.h"
#include "game/rewards/TimerRewardItem.h"
#include "game/rules/Trigger.h"

void TimerReward::OnFirstFrame() {
    if (engine::Button* close = _closeButton.Get())
        close->onClick.AddListener(*this, [this] { HideRewardPanel(); });
    else
        engine::Log::Warning("TimerReward: " + Name() + " has no close button");
    if (Trigger* chest = _chestTrigger.Get())
        chest->OnEnter.AddListener(*this, [this] { ShowRewardPanel(); });
    else
        engine::Log::Warning("TimerReward: " + Name() + " has no chest trigger");
    StartRoutine(Count());
}

engine::Routine TimerReward::Count() {
    while (true) {
        // Real seconds, because ShowRewardPanel sets the time scale to 0 and the count has to go
        // on while the panel is open.
        co_await engine::WaitRealSeconds{1.0f};
        _timer += 1.0f;
        OnTick.Raise(_timer);
    }
}

void TimerReward::ShowRewardPanel() {
    GetWorld().SetTimeScale(0.0f);
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Unlock();
    if (engine::Entity* panel = _rewardPanel.Get()) panel->SetActive(true);
}

void TimerReward::HideRewardPanel() {
    GetWorld().SetTimeScale(1.0f);
    EntryPoint* root = EntryPoint::Instance();
    if (root) root->Cursor().Lock();
    if (engine::Entity* panel = _rewardPanel.Get()) panel->SetActive(false);
    // The save is requested here and not in Claim, so it runs once per closing, however many
    // rewards were taken.
    if (root) root->SaveLoad().SaveProgress();
}

std::shared_ptr<const engine::Sprite> TimerReward::GetSprite(RewardType rewardType) const {
    auto it = std::find_if(_sprites.begin(), _sprites.end(),
                           [rewardType](const RewardSprite& s) { return s.rewardType == rewardType; });
    if (it != _sprites.end()) return it->sprite;
    engine::Log::Warning("TimerReward: " + Name() + " has no sprite for that reward");
    return nullptr;
}

void TimerReward::Claim(int rewardValue, RewardType rewardType, const std::shared_ptr<CurrencyCounter>& money,
                        const std::shared_ptr<CurrencyCounter>& flasks) {
    // Flasks selects the flask counter and any other type falls to money, so a newly added
    // RewardType would pay money until it is handled here.
    const std::shared_ptr<CurrencyCounter>& counter = rewardType == RewardType::Flasks ? flasks : money;
    if (counter)
        counter->AddCurrency(rewardValue);
    else
        engine::Log::Warning("TimerReward: " + Name() +
                             " was handed no counter for that reward; it pays nothing");
    EntryPoint* root = EntryPoint::Instance();
    if (AudioPooler* audio = root ? root->AudioPooler() : nullptr) audio->PlaySound(SoundType::TakeCoin);
    OnClaim.Raise();
}

void TimerRewardItem::Construct(std::shared_ptr<CurrencyCounter> money,
                                std::shared_ptr<CurrencyCounter> flasks) {
    TimerReward* chest = _timerReward.Get();
    // Returns before anything is stored or bound, so an incomplete item gets no tick subscription
    // and no button listener from this call.
    if (!_rewardData || !chest) {
        engine::Log::Warning("TimerRewardItem: " + Name() +
                             (chest ? " has no reward data" : " has no chest"));
        return;
    }
    _money = std::move(money);
    _flasks = std::move(flasks);
    if (engine::Label* text = _rewardText.Get()) text->SetText(std::to_string(_rewardData->rewardCount));
    if (engine::Image* image = _rewardImage.Get())
        image->SetSprite(chest->GetSprite(_rewardData->rewardType));
    if (engine::Button* button = _rewardButton.Get()) {
        if (buttonListener_ != 0) button->onClick.RemoveListener(buttonListener_);
        buttonListener_ = button->onClick.AddListener(*this, [this] { Claim(); });
    }
    tick_ = chest->OnTick.Subscribe([this](float time) { DrawTime(time); });
}

void TimerRewardItem::DrawTime(float time) {
    if (_isActive || !_rewardData) return;
    // The time is the chest's total, not the time since this item was set up. With an interval of
    // 120, a tick at 45 shows 75, and a tick at 120 shows 0 and brings up the button. The max
    // keeps a late first tick from showing a negative time.
    const float interval = static_cast<float>(_rewardData->timeInterval);
    if (engine::Label* text = _timerText.Get())
        text->SetText(DataExtentions::ToTime(std::max(0.0f, interval - time)));
    if (time >= interval) ActivateRewardButton();
}

void TimerRewardItem::ActivateRewardButton() {
    // From now on DrawTime returns at once, so later ticks neither redraw the time nor come back
    // here.
    _isActive = true;
    if (engine::Label* text = _timerText.Get())
        if (engine::Transform* holder = text->Transform().Parent()) holder->GetEntity().SetActive(false);
    if (engine::Button* button = _rewardButton.Get()) button->GetEntity().SetActive(true);
}

void TimerRewardItem::Claim() {
    if (claimed_) return;  // pays once, even if pressed again before this component is gone
    TimerReward* chest = _timerReward.Get();
    if (!chest || !_rewardData) return;
    // Set before paying, because the chest's Claim raises OnClaim and a listener could lead back
    // here.
    claimed_ = true;
    if (engine::Button* button = _rewardButton.Get()) button->SetInteractable(false);
    chest->Claim(_rewardData->rewardCount, _rewardData->rewardType, _money, _flasks);
    tick_.Reset();
    // Destroys this component and not its entity, so the button has been made unresponsive above.
    engine::Destroy(this);
}
