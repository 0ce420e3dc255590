/*
 * Runs the end of a match from the outcome to the menu. ShowGameOver works out the reward and
 * freezes the game; from then on the player leaves through LoadMenu with the plain reward, or
 * through Claim and, once the advert completes, OnClaim with the multiplied one. Both ways end in
 * SaveCurrency followed by LeaveForMenu. The flags shown_, claimed_, leaving_ and saved_ only ever
 * go from false to true, and they decide which steps may still run.
 */
#include "game/hud/GameOver.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/HUD.h"
#include "game/hud/MenuExit.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/rules/Counter.h"
#include "game/services/AchivTypes.h"
#include "game/services/AdController.h"
#include "game/services/GamesService.h"

namespace {

void PlayGlobal(SoundType sound) {
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* pooler = root->AudioPooler()) pooler->PlaySound(sound);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (entity) entity->SetActive(active);
}

}  // namespace

// Works on the buttons remembered at binding time, not on _menu and _claim, which are public and
// may point elsewhere by now. Clearing the references makes a second call harmless.
void GameOver::Unbind() {
    if (auto* b = menuBound_.Get()) b->onClick.RemoveListener(menuId_);
    if (auto* b = claimBound_.Get()) b->onClick.RemoveListener(claimId_);
    menuBound_.Reset();
    claimBound_.Reset();
}

void GameOver::Construct(std::shared_ptr<Counter> keyCounter, std::shared_ptr<Counter> peopleCounter,
                         HUD& hud, std::shared_ptr<CurrencyCounter> flaskCounter) {
    _keyCounter = std::move(keyCounter);
    _peopleCounter = std::move(peopleCounter);
    _hud = &hud;
    _flaskCounter = std::move(flaskCounter);
    Unbind();  // a second Construct replaces the buttons' listeners instead of doubling them
    if (auto* menu = _menu.Get()) {
        menuBound_ = menu;
        menuId_ = menu->onClick.AddListener(*this, [this] { LoadMenu(); });
    }
    if (auto* claim = _claim.Get()) {
        claimBound_ = claim;
        claimId_ = claim->onClick.AddListener(*this, [this] { Claim(); });
    }
}

void GameOver::ShowGameOver(bool isVictory, bool isMonster) {
    if (shown_) {
        engine::Log::Warning("GameOver: the match already has its result; a second outcome is ignored");
        return;
    }
    shown_ = true;
    EntryPoint* root = EntryPoint::Instance();

    // Stops game time for the whole world, not just for this screen.
    GetWorld().SetTimeScale(0.0f);
    SetActive(_gameOverPanel, true);
    if (root) root->Cursor().Unlock();

    SetActive(_victoryLabel, isVictory);
    SetActive(_defeatLabel, !isVictory);
    PlayGlobal(isVictory ? SoundType::Victory : SoundType::Fail);

    // A monster is paid for its own catches, a hider for its own keys; a missing counter counts as
    // 0.
    const std::shared_ptr<Counter>& counted = isMonster ? _peopleCounter : _keyCounter;
    const int n = counted ? counted->MyCount() : 0;
    SetText(_keyCounterText, std::to_string(n));
    SetText(_keyProfitText, DataExtentions::ToCash(_keyProfit * n));
    // Changes the progress in memory only; it reaches the save when SaveCurrency runs.
    if (isMonster && root) root->Progress().globalProgress.nibbetsCount += n;
    if (auto* icon = _icon.Get()) icon->SetSprite(isMonster ? _peopleSprite : _hotDogSprite);

    // Three keys give 15 * 3 + 10 = 55; a match without any still gives 10.
    _profit = _keyProfit * n + _defaultProfit;
    SetText(_rewardText, DataExtentions::ToCash(_profit));
    // Needs _profit to be set already: value 0 means factor 4, so a profit of 55 is offered as
    // 220.
    ChangeClaimValue(0.0f);  // the offer shows before the multiplier first moves

    if (HUD* hud = _hud.Get()) {
        hud->ResetJoystick();
        hud->GetEntity().SetActive(false);
    }
    if (MultyplySlider* slider = _multyplySlider.Get()) {
        // The slider may not start at 0, so the offer is brought in line with its real value
        // before the first change arrives.
        if (slider->_slider) ChangeClaimValue(slider->_slider->Value());
        // The callback holds a weak reference, so a slider that outlives this screen calls into
        // nothing.
        slider->Construct([self = engine::Ref<GameOver>(this)](float value) {
            if (self) self->ChangeClaimValue(value);
        });
    }

    // A defeat ends here with _hardProfit still 0, so SaveCurrency adds no hard currency.
    if (!isVictory) {
        SetActive(_victoryProfitLayout, false);
        return;
    }
    _hardProfit = _victoryProfit;
    SetText(_victoryProfitText, DataExtentions::ToCash(_victoryProfit));
    // A failing achievement is only logged; the screen is already complete and its buttons keep
    // working.
    try {
        TryGiveAchievement();
    } catch (const std::exception& e) {
        engine::Log::Info(e.what());
    }
}

void CountVictory() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) return;
    const int victories = ++root->Progress().globalProgress.victoryCount;
    GamesService* games = root->GamesService();
    if (!games) return;
    // Each threshold is tested with >=, so at 12 victories both Beginner and Professional are
    // handed over again, and one missed earlier for want of the service is made up at a later
    // victory.
    if (victories >= 5) games->AddAchievement(AchivTypes::Beginner);
    if (victories >= 10) games->AddAchievement(AchivTypes::Professional);
    if (victories >= 50) games->AddAchievement(AchivTypes::Legend);
}

int ClaimFactor(float sliderValue) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float r = std::fabs(std::nearbyint(sliderValue));
    // Values 0, 1.4 and -2.5 give 4, 3 and 2; 3.5 rounds to 4 and gives 0. The negated comparison
    // also catches NaN, for which every comparison is false, before the cast to int.
    return !(r < 4.0f) ? 0 : 4 - static_cast<int>(r);
}

void GameOver::TryGiveAchievement() { CountVictory(); }

void GameOver::ChangeClaimValue(float sliderValue) {
    _claimProfit = _profit * ClaimFactor(sliderValue);
    SetText(_claimRewardText, DataExtentions::ToCash(_claimProfit));
}

int GameOver::FlaskAmount() const {
    if (_flaskCounter) return _flaskCounter->Currency();
    // Without the level's flask counter the saved flasks are kept as they are.
    EntryPoint* root = EntryPoint::Instance();
    // SaveCurrency overwrites the saved amount with this result, so returning 0 here when progress
    // exists would wipe the player's flasks.
    return root ? root->Progress().globalProgress.hardCurrency : 0;
}

void GameOver::LoadMenu() {
    // Still open after a claim whose advert has not completed, since claimed_ is not tested.
    if (!shown_ || leaving_) return;
    leaving_ = true;
    if (auto* menu = _menu.Get()) menu->SetInteractable(false);
    if (auto* claim = _claim.Get()) claim->SetInteractable(false);
    SaveCurrency(_profit, FlaskAmount());
    LeaveForMenu(GetWorld(), true);
}

void GameOver::Claim() {
    if (!shown_ || leaving_ || claimed_) return;
    claimed_ = true;
    if (MultyplySlider* slider = _multyplySlider.Get()) {
        // Stopped first, then read, so the amount fixed here matches where the multiplier came to
        // rest.
        slider->StopSlider();
        if (slider->_slider) ChangeClaimValue(slider->_slider->Value());
    }
    if (auto* claim = _claim.Get()) claim->SetInteractable(false);
    EntryPoint* root = EntryPoint::Instance();
    if (AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [this] { OnClaim(); });
    else
        engine::Log::Warning("GameOver: no advert service; the reward cannot be multiplied");
}

void GameOver::OnClaim() {
    // Without this test a late completion would leave for the menu a second time.
    if (leaving_) return;  // the menu button was taken while the advert ran: that result stands
    leaving_ = true;
    if (auto* menu = _menu.Get()) menu->SetInteractable(false);
    SaveCurrency(_claimProfit, FlaskAmount());
    LeaveForMenu(GetWorld(), false);
}

void GameOver::SaveCurrency(int soft, int hard) {
    if (saved_) return;
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Error("GameOver: no composition root; the result is not saved");
        return;
    }
    // Set only once there is a root to save to.
    saved_ = true;
    GlobalProgress& progress = root->Progress().globalProgress;
    progress.softCurrency += soft;
    // Soft currency is added, but hard is the full flask balance and replaces the saved one: 7
    // flasks and a victory store 7 + 3 = 10.
    progress.hardCurrency = hard + _hardProfit;
    if (_keyCounter) progress.keysCount += _keyCounter->MyCount();
    root->SaveLoad().SaveProgress();
    PlayGlobal(SoundType::Cash);
}

void GameOver::OnFrame() {
    // After a claim the slider is left alone, so its stop is not undone from here.
    if (!shown_ || claimed_) return;
    const engine::Button* claim = _claim.Get();
    if (MultyplySlider* slider = _multyplySlider.Get())
        slider->HoldSlider(claim && claim->CurrentState() == engine::SelectionState::Pressed);
}

void GameOver::OnDestroyed() { Unbind(); }
