#pragma once
// Asks the player to rate the game in the store, on every second menu visit of a run until the
// player has rated. Rating may grant money and flasks (once), records the rating, saves and opens
// the store page.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class CurrencyCounter;

class RatePanel : public engine::Component {
public:
    bool _addCurrency = true;
    bool _show = true;
    int _moneyCount = 0;
    int _flasksCount = 0;
    engine::Ref<engine::Entity> _panel;
    engine::Ref<engine::Entity> _rewards;
    engine::Ref<engine::Button> _rate;
    engine::Ref<engine::Button> _later;
    engine::Ref<engine::Label> _moneyText;
    engine::Ref<engine::Label> _flasksText;
    std::string _storeUrl;

    // Menu visits of this run (of this world's game), shared by every panel; never saved.
    static inline engine::PerWorld<int> _sessionCounter;

    void Construct(std::shared_ptr<CurrencyCounter> money, std::shared_ptr<CurrencyCounter> flasks);
    void ShowRatePanel();
    void HideRatePanel();
    void Rate();

private:
    std::shared_ptr<CurrencyCounter> _money;
    std::shared_ptr<CurrencyCounter> _flasks;
};
