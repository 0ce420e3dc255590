#pragma once
// The result screen that closes a match: it pauses the game, shows the outcome and the reward,
// offers the reward multiplied after a rewarded advert, saves the currencies and returns to the
// menu.
//
// It credits once: the screen opens once per match (a second outcome is ignored, so the victory
// count, the catches and the reward are never counted twice), and the result is saved once,
// whichever button is pressed first. The menu button disables both buttons; the claim button
// disables only itself, and if its advert is not completed nothing is saved and the menu button
// stays the way out. The claim amount comes from the multiplier as it stands when the claim is
// made; a click fires on the release, so the multiplier stands still while the claim button is held
// (and swings on if the press ends off the button): the claim pays what the player saw at the press.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/widgets/MultyplySlider.h"

class Counter;
class CurrencyCounter;
class HUD;

// What both result screens (offline and online) share.
// The multiplier's factor for a slider value: x(4 - |round-half-even(value)|), x0 past the
// designed range or for a value that is not a number, never negative.
int ClaimFactor(float sliderValue);
// Counts a victory in the saved progress and hands out the achievements it reaches.
void CountVictory();

class GameOver : public engine::Component {
public:
    engine::Ref<engine::Entity> _gameOverPanel;
    engine::Ref<engine::Entity> _victoryLabel;
    engine::Ref<engine::Entity> _defeatLabel;
    engine::Ref<engine::Entity> _victoryProfitLayout;
    engine::Ref<engine::Button> _menu;
    engine::Ref<engine::Button> _claim;
    engine::Ref<engine::Image> _icon;
    std::shared_ptr<const engine::Sprite> _hotDogSprite;  // the hider side's icon
    std::shared_ptr<const engine::Sprite> _peopleSprite;  // the monster side's icon
    engine::Ref<engine::Label> _keyProfitText;
    engine::Ref<engine::Label> _keyCounterText;
    engine::Ref<engine::Label> _victoryProfitText;
    engine::Ref<engine::Label> _rewardText;
    engine::Ref<engine::Label> _claimRewardText;
    engine::Ref<MultyplySlider> _multyplySlider;

    static constexpr int _victoryProfit = 3;   // hard currency added on a victory
    static constexpr int _keyProfit = 15;      // soft currency per own key or own catch
    static constexpr int _defaultProfit = 10;  // soft currency of every result

    void Construct(std::shared_ptr<Counter> keyCounter, std::shared_ptr<Counter> peopleCounter, HUD& hud,
                   std::shared_ptr<CurrencyCounter> flaskCounter);
    void ShowGameOver(bool isVictory, bool isMonster);

    // The menu button: saves the plain reward and leaves with an interstitial.
    void LoadMenu();
    // The claim button: stops the multiplier, fixes the claim at its value, asks for a rewarded
    // advert whose completion runs OnClaim.
    void Claim();
    // Saves the multiplied reward and leaves, without an interstitial.
    void OnClaim();
    // The multiplier's value listener: x(4 - |round-half-even(value)|), never below x0.
    void ChangeClaimValue(float sliderValue);

    bool IsShown() const { return shown_; }
    bool IsSaved() const { return saved_; }
    int Profit() const { return _profit; }
    int ClaimProfit() const { return _claimProfit; }
    int HardProfit() const { return _hardProfit; }

    void OnFrame() override;
    void OnDestroyed() override;

private:
    void TryGiveAchievement();
    void SaveCurrency(int soft, int hard);
    int FlaskAmount() const;
    void Unbind();

    std::shared_ptr<Counter> _keyCounter;
    std::shared_ptr<Counter> _peopleCounter;
    engine::Ref<HUD> _hud;
    std::shared_ptr<CurrencyCounter> _flaskCounter;
    int _profit = 0;
    int _claimProfit = 0;
    int _hardProfit = 0;
    bool shown_ = false;
    bool leaving_ = false;  // a way out was taken: the menu button, or a completed claim
    bool claimed_ = false;  // the claim button was pressed
    bool saved_ = false;
    engine::Ref<engine::Button> menuBound_, claimBound_;
    engine::SubscriptionId menuId_ = 0, claimId_ = 0;
};
