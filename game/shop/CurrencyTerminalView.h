#pragma once
// The exchange terminal of the main menu: exchange slots turn flasks into money, rewarded slots
// grant money or flasks once per menu visit after a completed rewarded advert. It works on the
// menu's two counters and saves both after every grant or exchange.
//
// One advert reward is pending at a time; a new request replaces the previous one, and it pays once
// however many completions arrive. A slot that has paid out asks for nothing more.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shop/TerminalData.h"

class CurrencyCounter;
class CurrencyTerminalView;

class TerminalSlot : public engine::Component {
public:
    // Fills the slot's widgets from its data and binds its button.
    virtual void SetValues() = 0;
    // Zero local position, identity rotation, unit scale; then activates the slot's object.
    void SetTransforms();
};

class ChangeCurrencySlot : public TerminalSlot {
public:
    engine::Ref<engine::Label> _softText;
    engine::Ref<engine::Label> _hardText;
    engine::Ref<engine::Image> _softImage;
    engine::Ref<engine::Image> _hardImage;
    engine::Ref<engine::Button> _changeButton;

    void Construct(const ChangeTerminalData& data, CurrencyTerminalView& terminal);
    void SetValues() override;
    void ChangeCurrency();

private:
    engine::Ref<CurrencyTerminalView> _currencyTerminalView;
    ChangeTerminalData _changeTerminalData;
};

class RewardedCurrencySlot : public TerminalSlot {
public:
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<engine::Button> _rewardButton;

    void Construct(const RewardedTerminalData& data, CurrencyTerminalView& terminal);
    void SetValues() override;
    void AddReward();
    void Deactivate();
    bool Rewarded() const { return rewarded_; }

private:
    engine::Ref<CurrencyTerminalView> _currencyTerminalView;
    int _reward = 0;
    PriceType _rewardType = PriceType::SoftCurrency;
    bool rewarded_ = false;
};

class CurrencyTerminalView : public engine::Component {
public:
    engine::Ref<engine::Entity> _terminalPanel;
    engine::Ref<engine::Button> _closeButton;
    std::shared_ptr<engine::ObjectTemplate> _rewardedSlotPrefab;  // root: RewardedCurrencySlot
    engine::Ref<engine::Entity> _rewardSlotsParent;
    std::vector<RewardedTerminalData> _rewardedSlots;
    std::shared_ptr<engine::ObjectTemplate> _changeSlotPrefab;  // root: ChangeCurrencySlot
    engine::Ref<engine::Entity> _changeSlotsParent;
    std::vector<ChangeTerminalData> _changeSlots;

    engine::Event<> onRewarded;  // the pending reward's callback

    void Construct(std::shared_ptr<CurrencyCounter> soft, std::shared_ptr<CurrencyCounter> hard);
    void OpenTerminal();
    void CloseTerminal();
    void ChangeHardToSoft(int hardEnter, int softExit);
    void AddCurrencyForReward(PriceType priceType, int count, std::function<void()> rewarded);
    void OnRewarded();
    void Save();
    void AddCrystalls(int count);

    const std::vector<engine::Ref<RewardedCurrencySlot>>& RewardedSlots() const { return rewardedCopies_; }
    const std::vector<engine::Ref<ChangeCurrencySlot>>& ChangeSlots() const { return changeCopies_; }

private:
    std::shared_ptr<CurrencyCounter> _soft;
    std::shared_ptr<CurrencyCounter> _hard;
    std::shared_ptr<CurrencyCounter> _rewardCounter;
    int _rewardCount = 0;
    bool pending_ = false;
    std::vector<engine::Ref<RewardedCurrencySlot>> rewardedCopies_;
    std::vector<engine::Ref<ChangeCurrencySlot>> changeCopies_;
};
