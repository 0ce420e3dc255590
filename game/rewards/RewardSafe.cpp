/*
 * Drives a pausing offer panel whose payment depends on a rewarded advert. ShowRewardPanel stops
 * time and frees the cursor, Claim restarts time and hands OnClaim to the advert service, and
 * OnClaim pays, saves and raises the event. The _isOpen flag means already paid, and makes both
 * ShowRewardPanel and OnClaim return at once. Construct must come first, since it supplies the
 * counters and binds the buttons.
 */
#include "game/rewards/RewardSafe.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"

namespace {
// Drops the listener remembered in id before adding the new one, so a repeated Construct still
// leaves one action per click. Without a button, id stays as it was.
void Rebind(const engine::Ref<engine::Button>& button, engine::SubscriptionId& id,
            const engine::Object& owner, std::function<void()> action) {
    engine::Button* b = button.Get();
    if (!b) return;
    if (id != 0) b->onClick.RemoveListener(id);
    id = b->onClick.AddListener(owner, std::move(action));
}
}  // namespace

void RewardSafe::Construct(std::shared_ptr<CurrencyCounter> currency,
                           std::shared_ptr<CurrencyCounter> flaskCounter) {
    _currency = std::move(currency);
    _flaskCounter = std::move(flaskCounter);
    Rebind(_claim, claimListener_, *this, [this] { Claim(); });
    Rebind(_close, closeListener_, *this, [this] { Close(); });
    if (engine::Label* text = _rewardText.Get()) text->SetText("+ " + DataExtentions::ToCash(_reward) + " $");
    if (engine::Label* text = _flaskRewardText.Get())
        text->SetText("+ " + DataExtentions::ToCash(_flaskReward));
}

void RewardSafe::ShowRewardPanel() {
    if (_isOpen) return;
    GetWorld().SetTimeScale(0.0f);
    if (engine::Entity* panel = _rewardPanel.Get()) panel->SetActive(true);
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Unlock();
}

void RewardSafe::Close() {
    GetWorld().SetTimeScale(1.0f);
    if (engine::Entity* panel = _rewardPanel.Get()) panel->SetActive(false);
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Lock();
}

void RewardSafe::Claim() {
    GetWorld().SetTimeScale(1.0f);
    EntryPoint* root = EntryPoint::Instance();
    if (AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [this] { OnClaim(); });
    else
        engine::Log::Warning("RewardSafe: no advert service; the safe stays shut");
}

void RewardSafe::OnClaim() {
    if (_isOpen) return;  // one payment per level, however many adverts complete
    EntryPoint* root = EntryPoint::Instance();
    // Checked before _isOpen is set, so a failed set-up does not use up the one payment.
    if (!_currency || !_flaskCounter || !root) {
        engine::Log::Error("RewardSafe: " + Name() + " was never set up with its counters; nothing is paid");
        return;
    }
    _isOpen = true;
    if (engine::Entity* panel = _rewardPanel.Get()) panel->SetActive(false);
    _currency->AddCurrency(_reward);
    _flaskCounter->AddCurrency(_flaskReward);
    root->Cursor().Lock();
    // The counters are read after both additions, so the record holds the new totals; it has to be
    // filled before SaveProgress.
    GlobalProgress& progress = root->Progress().globalProgress;
    progress.softCurrency = _currency->Currency();
    progress.hardCurrency = _flaskCounter->Currency();
    root->SaveLoad().SaveProgress();
    OnClaimEvent.Invoke();
}
