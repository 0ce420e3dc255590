#pragma once
// The runner of the Menu scene: builds the visit's two currency counters from the saved record
// (money and flasks), the only amounts of the visit, hands them to every panel that shows, spends
// or grants currency, and wires the menu's buttons. Every panel that changes an amount copies both
// counters into the record before it saves.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/Scenes.h"
#include "game/currency/CurrencyCounter.h"
#include "game/level/IRunner.h"

class CurrencyCounterView;
class CustomSkinShop;
class SkinShop;
class NotificationSender;
class DailyReward;
class RatePanel;
class CurrencyTerminalView;
class PlayView;
class SettingsView;
class Trigger;

class Menu : public engine::Component, public IRunner {
public:
    engine::Ref<CurrencyCounterView> _currencyCounterView;
    engine::Ref<CurrencyCounterView> _flaskCounter;
    engine::Ref<CustomSkinShop> _customSkinShop;
    engine::Ref<SkinShop> _monsterShop;
    engine::Ref<NotificationSender> _notificationSender;
    engine::Ref<DailyReward> _dailyReward;
    engine::Ref<RatePanel> _ratePanel;
    engine::Ref<engine::Button> _playHideButton;
    engine::Ref<engine::Button> _playSeekButton;
    engine::Ref<engine::Button> _onlineButton;
    std::vector<engine::Ref<engine::Button>> _terminalButtons;
    engine::Ref<CurrencyTerminalView> _currencyTerminalView;
    engine::Ref<PlayView> _playView;
    engine::Ref<engine::Button> _achivButton;
    engine::Ref<SettingsView> _settings;
    engine::Ref<engine::Button> _openSettingsButton;
    engine::Ref<engine::Button> _closeSettingsButton;

    // Builds the menu at once; the returned task is already complete.
    engine::Task<void> Run() override;
    void CheckCurrency(int amount);
    void OpenTerminal();
    void SetPlayButtonsState(bool interactable);
    void OpenSettings();
    void CloseSettings();
    void Multiplayer();
    void ShowAchievements();
    void LoadScene(Scenes scene, Trigger* trigger);

    const std::shared_ptr<CurrencyCounter>& SoftCounter() const { return soft_; }
    const std::shared_ptr<CurrencyCounter>& HardCounter() const { return hard_; }

    void OnFirstFrame() override { Run().Forget(); }

private:
    void Build();

    std::shared_ptr<CurrencyCounter> soft_;
    std::shared_ptr<CurrencyCounter> hard_;
};
