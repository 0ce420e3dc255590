/*
 * Trades hard currency for soft and grants currency for watched adverts.
 * CurrencyTerminalView::Construct() stores the two counters, then copies a slot template for each
 * configured entry; a slot draws its own offer and sends its button press back to the terminal,
 * which changes the counters. An exchange completes in one call, while a reward waits between
 * AddCurrencyForReward() and OnRewarded(), with the amount, counter and slot callback held in the
 * terminal meanwhile. Both paths end by saving the balances.
 */
#include "game/shop/CurrencyTerminalView.h"

#include "engine/core/Log.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"
#include "game/shop/MenuServices.h"

// Puts the copy at its parent's origin, unrotated and at scale 1, whatever the template carried,
// then activates it; glm's quaternion constructor takes w first, so these values mean no rotation.
void TerminalSlot::SetTransforms() {
    engine::Transform& t = GetEntity().Transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    GetEntity().SetActive(true);
}

void ChangeCurrencySlot::Construct(const ChangeTerminalData& data, CurrencyTerminalView& terminal) {
    _currencyTerminalView = &terminal;
    _changeTerminalData = data;
    SetValues();
    SetTransforms();
}

// softExitCurrency is what the player gets and hardEnterCurrency what it costs. The soft picture
// comes from the entry itself, while the hard picture and both text colours come from the shared
// price look.
void ChangeCurrencySlot::SetValues() {
    const MenuServices::PriceLook soft = MenuServices::LookOf(PriceType::SoftCurrency);
    const MenuServices::PriceLook hard = MenuServices::LookOf(PriceType::HardCurrency);
    if (_softImage) _softImage->SetSprite(_changeTerminalData.softSprite);
    if (_hardImage) _hardImage->SetSprite(hard.sprite);
    if (_softText) {
        _softText->SetText(DataExtentions::ToCash(_changeTerminalData.softExitCurrency));
        _softText->SetColor(soft.color);
    }
    if (_hardText) {
        _hardText->SetText(DataExtentions::ToCash(_changeTerminalData.hardEnterCurrency));
        _hardText->SetColor(hard.color);
    }
    if (_changeButton) _changeButton->onClick.AddListener(*this, [this] { ChangeCurrency(); });
}

void ChangeCurrencySlot::ChangeCurrency() {
    if (_currencyTerminalView)
        _currencyTerminalView->ChangeHardToSoft(_changeTerminalData.hardEnterCurrency,
                                                _changeTerminalData.softExitCurrency);
}

void RewardedCurrencySlot::Construct(const RewardedTerminalData& data, CurrencyTerminalView& terminal) {
    _currencyTerminalView = &terminal;
    _reward = data.reward;
    _rewardType = data.priceType;
    SetValues();
    SetTransforms();
}

void RewardedCurrencySlot::SetValues() {
    // Any type other than soft is drawn as hard, matching the counter AddCurrencyForReward()
    // picks, so the slot shows what will be paid out.
    const PriceType kind =
        _rewardType == PriceType::SoftCurrency ? PriceType::SoftCurrency : PriceType::HardCurrency;
    MenuServices::DrawPrice(_rewardImage.Get(), _rewardText.Get(), kind, _reward);
    if (_rewardButton) _rewardButton->onClick.AddListener(*this, [this] { AddReward(); });
}

void RewardedCurrencySlot::AddReward() {
    // rewarded_ is set only when the reward is granted, so a press whose advert brings no reward
    // can be repeated.
    if (rewarded_ || !_currencyTerminalView) return;
    // The terminal holds the callback, so it must not outlive this slot.
    engine::Ref<RewardedCurrencySlot> self = this;
    _currencyTerminalView->AddCurrencyForReward(_rewardType, _reward, [self] {
        if (self) self->Deactivate();
    });
}

void RewardedCurrencySlot::Deactivate() {
    rewarded_ = true;
    if (_rewardButton) _rewardButton->SetInteractable(false);
}

// Expects to be called once: each call adds another close listener and another set of slots.
void CurrencyTerminalView::Construct(std::shared_ptr<CurrencyCounter> soft,
                                     std::shared_ptr<CurrencyCounter> hard) {
    _soft = std::move(soft);
    _hard = std::move(hard);
    if (_closeButton) _closeButton->onClick.AddListener(*this, [this] { CloseTerminal(); });
    engine::World& world = GetWorld();
    for (const RewardedTerminalData& entry : _rewardedSlots) {
        auto* slot = _rewardedSlotPrefab
                         ? _rewardedSlotPrefab->Instantiate<RewardedCurrencySlot>(
                               world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), _rewardSlotsParent.Get())
                         : nullptr;
        // The entries share one template, so the first failure ends this loop with a single
        // message; the exchange slots below are still tried.
        if (!slot) {
            engine::Log::Error(engine::Str("CurrencyTerminalView '", Name(), "': no rewarded slot template"));
            break;
        }
        slot->Construct(entry, *this);
        rewardedCopies_.emplace_back(slot);
    }
    for (const ChangeTerminalData& entry : _changeSlots) {
        auto* slot = _changeSlotPrefab
                         ? _changeSlotPrefab->Instantiate<ChangeCurrencySlot>(
                               world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), _changeSlotsParent.Get())
                         : nullptr;
        if (!slot) {
            engine::Log::Error(engine::Str("CurrencyTerminalView '", Name(), "': no exchange slot template"));
            break;
        }
        slot->Construct(entry, *this);
        changeCopies_.emplace_back(slot);
    }
}

void CurrencyTerminalView::OpenTerminal() {
    if (_terminalPanel) _terminalPanel->SetActive(true);
}

void CurrencyTerminalView::CloseTerminal() {
    if (_terminalPanel) _terminalPanel->SetActive(false);
}

void CurrencyTerminalView::ChangeHardToSoft(int hardEnter, int softExit) {
    // The balance is checked before either counter moves, so a refusal changes nothing. At a cost
    // of 50, a balance of 49 is refused and 50 passes.
    if (!_hard || !_soft || _hard->Currency() < hardEnter) {
        MenuServices::PlaySound(SoundType::NoMoney);
        return;
    }
    _hard->SpendCurrency(hardEnter);
    _soft->AddCurrency(softExit);
    MenuServices::PlaySound(SoundType::Buy);
    Save();
}

void CurrencyTerminalView::AddCurrencyForReward(PriceType priceType, int count,
                                                std::function<void()> rewarded) {
    _rewardCount = count;
    // Drops the previous request's callback, so only the slot behind this one is switched off.
    onRewarded.Clear();
    if (rewarded) onRewarded.Add(*this, std::move(rewarded));
    _rewardCounter = priceType == PriceType::SoftCurrency ? _soft : _hard;
    pending_ = true;
    // Asked for last, so a reply that came at once would already find the amount, counter and
    // pending mark in place.
    MenuServices::ShowRewarded(*this, [this] { OnRewarded(); });
}

void CurrencyTerminalView::OnRewarded() {
    // The advert controller calls back once per advert; a stray second call finds nothing pending.
    if (!pending_) return;
    pending_ = false;
    if (_rewardCounter) _rewardCounter->AddCurrency(_rewardCount);
    MenuServices::PlaySound(SoundType::Buy);
    // The slot's callback disables its button here; saving comes last so that the stored balance
    // includes the reward.
    onRewarded.Raise();
    onRewarded.Clear();
    Save();
}

void CurrencyTerminalView::Save() { MenuServices::SaveCurrencies(_soft.get(), _hard.get()); }

// Adds to the hard counter only; it does not save.
void CurrencyTerminalView::AddCrystalls(int count) {
    if (_hard) _hard->AddCurrency(count);
}
