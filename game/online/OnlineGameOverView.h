#pragma once
// The match's result screen, opened one second after the match rules ask for it: victory or
// defeat, the local player's count (keys taken, or hiders caught for the monster), the money, the
// flask bonus of a victory and the claim of the money multiplied after a rewarded advert. It saves,
// shuts the runner down and returns to the online lobby.
//
// It credits once: the menu button disables both buttons, the claim disables itself and a
// completed claim the menu button; whichever way out is taken first saves, and leaving stops every
// result still waiting to open. The claim amount is computed when the screen opens and at each
// slider report, and the claim credits the amount shown. A caught hider's screen may open again
// with the match's end; that fills it anew.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/online/IHideForcibly.h"
#include "game/widgets/MultyplySlider.h"

class OnlineGameOverView : public engine::Component, public IHideForcibly {
public:
    // ---- set in the template ----
    engine::Ref<engine::Entity> _gameOverPanel;
    engine::Ref<engine::Entity> _victoryLabel;
    engine::Ref<engine::Entity> _defeatLabel;
    engine::Ref<engine::Entity> _victoryProfitLayout;
    engine::Ref<engine::Button> _menu;
    engine::Ref<engine::Button> _claim;
    engine::Ref<engine::Image> _icon;
    std::shared_ptr<const engine::Sprite> _hotDogSprite;
    std::shared_ptr<const engine::Sprite> _peopleSprite;
    engine::Ref<engine::Label> _keyCounterText;
    engine::Ref<engine::Label> _keyProfitText;
    engine::Ref<engine::Label> _victoryProfitText;
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Label> _claimRewardText;
    engine::Ref<MultyplySlider> _multyplySlider;

    static constexpr int _keyProfit = 15;
    static constexpr int _defaultProfit = 10;
    static constexpr int _victoryProfit = 3;
    static constexpr float kOpenDelay = 1.0f;

    // Opens the screen one second of game time later; each call waits on its own.
    void ShowGameOver(bool isMonster, bool isVictory, int keyCount, int flaskCount, int catchedCount,
                      bool isTimeIsOut);
    // Fills and opens the panel at once.
    void GameOver(bool isMonster, bool isVictory, int keyCount, int flaskCount, int catchedCount,
                  bool isTimeIsOut);
    void ChangeClaimValue(float sliderValue);
    void Claim();
    void OnClaim();
    void LoadMenu();
    void HideForcibly() override;

    bool IsShown() const;
    // A result is waiting to open or is open.
    bool IsPendingOrShown() const { return !pending_.empty() || IsShown(); }
    int Profit() const { return _profit; }
    int ClaimProfit() const { return _claimProfit; }
    int HardProfit() const { return _hardProfit; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine GameOverInvoker(std::uint64_t token, bool isMonster, bool isVictory, int keyCount,
                                    int flaskCount, int catchedCount, bool isTimeIsOut);
    void SaveCurrency(int soft, int hard);
    void TryGiveAchievement();
    // Stops the waiting results, shuts the runner down and loads the online lobby.
    void Leave();

    int _flaskCount = 0;
    int _keyCount = 0;
    int _profit = 0;
    int _claimProfit = 0;
    int _hardProfit = 0;
    bool leaving_ = false;  // a way out was taken in this match
    struct Pending {
        std::uint64_t token = 0;
        engine::RoutineHandle handle = 0;
    };
    std::vector<Pending> pending_;  // results waiting their second, in the order asked
    std::uint64_t lastToken_ = 0;
    engine::Ref<engine::NetworkRunner> leftRunner_;  // the runner of the match this screen left
    engine::SubscriptionId menuId_ = 0, claimId_ = 0;
    engine::Ref<engine::Button> menuBound_, claimBound_;
};
