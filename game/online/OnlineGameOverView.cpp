/*
 * Carries a finished match from the request for its result to the saved money and the lobby.
 * ShowGameOver queues a routine, which after its wait has GameOver compute the sums and fill the
 * panel. From there LoadMenu pays the plain profit, or Claim runs an advert whose reward calls
 * OnClaim to pay the multiplied one; both go through SaveCurrency and then Leave. Each way out
 * checks leaving_ first and Leave sets it, so a late click or advert reward cannot pay a second
 * time.
 */
#include "game/online/OnlineGameOverView.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/hud/GameOver.h"
#include "game/online/LeaveOnline.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineHUD.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlinePauseView.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"
#include "game/persistence/SaveLoad.h"
#include "game/services/AdController.h"

namespace {

void PlayGlobal(SoundType sound) {
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* pooler = root->AudioPooler()) pooler->PlaySound(sound);
}
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (auto* e = entity.Get()) e->SetActive(active);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* b = button.Get()) b->SetInteractable(interactable);
}
OnlineInterfaceManager* Hub() {
    EntryPoint* root = EntryPoint::Instance();
    return root ? root->OnlineInterfaceManager() : nullptr;
}
OnlineHUD* Controls() {
    OnlineInterfaceManager* hub = Hub();
    return hub ? hub->OnlineHUD() : nullptr;
}
engine::NetworkRunner* CurrentRunner() {
    NetworkManager* service = NetworkManager::Instance();
    return service ? service->Runner() : nullptr;
}

}  // namespace

void OnlineGameOverView::OnCreate() {
    if (auto* menu = _menu.Get()) {
        // The button subscribed to is kept apart from the template field, so OnDestroyed removes
        // the listener from that same button even if _menu is changed later.
        menuBound_ = menu;
        menuId_ = menu->onClick.AddListener(*this, [this] { LoadMenu(); });
    }
    if (auto* claim = _claim.Get()) {
        claimBound_ = claim;
        claimId_ = claim->onClick.AddListener(*this, [this] { Claim(); });
    }
}

void OnlineGameOverView::OnDestroyed() {
    if (auto* b = menuBound_.Get()) b->onClick.RemoveListener(menuId_);
    if (auto* b = claimBound_.Get()) b->onClick.RemoveListener(claimId_);
}

bool OnlineGameOverView::IsShown() const {
    const engine::Entity* panel = _gameOverPanel.Get();
    return panel && panel->ActiveSelf();
}

void OnlineGameOverView::ShowGameOver(bool isMonster, bool isVictory, int keyCount, int flaskCount,
                                      int catchedCount, bool isTimeIsOut) {
    // The view outlives the match: a request under a runner other than the one this screen left
    // belongs to a new match, which starts with the ways out open again.
    if (leaving_) {
        engine::NetworkRunner* runner = CurrentRunner();
        // No runner means no new match can have begun, so that case is refused just like the
        // runner already left.
        if (!runner || runner == leftRunner_.Get()) {
            engine::Log::Warning("OnlineGameOverView: the match was left; its result is not shown again");
            return;
        }
        leaving_ = false;
    }
    // The token exists because the routine needs a key to its own pending_ entry before
    // StartRoutine has returned the handle. The entry is added below, well before the routine's
    // wait can end.
    const std::uint64_t token = ++lastToken_;
    const engine::RoutineHandle handle = StartRoutine(
        GameOverInvoker(token, isMonster, isVictory, keyCount, flaskCount, catchedCount, isTimeIsOut));
    pending_.push_back({token, handle});
}

engine::Routine OnlineGameOverView::GameOverInvoker(std::uint64_t token, bool isMonster, bool isVictory,
                                                    int keyCount, int flaskCount, int catchedCount,
                                                    bool isTimeIsOut) {
    co_await engine::WaitSeconds{kOpenDelay};
    // The entry goes before the screen opens, so pending_ holds just the results still waiting and
    // Leave does not stop a routine that is already past its wait.
    std::erase_if(pending_, [token](const Pending& p) { return p.token == token; });
    if (leaving_) co_return;
    // An earlier Claim or LoadMenu leaves this button disabled, and the view is reused, so each
    // opening has to enable it again.
    SetInteractable(_claim, true);  // the menu button's own delay makes it usable
    if (OnlineInterfaceManager* hub = Hub())
        if (OnlinePauseView* pause = hub->OnlinePauseView()) pause->HideOnGameOver();
    if (OnlineHUD* controls = Controls()) controls->HidePanel();
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Unlock();
    // The time-out flag changes nothing on the screen.
    GameOver(isMonster, isVictory, keyCount, flaskCount, catchedCount, false);
    (void)isTimeIsOut;
}

void OnlineGameOverView::GameOver(bool isMonster, bool isVictory, int keyCount, int flaskCount,
                                  int catchedCount, bool isTimeIsOut) {
    (void)isTimeIsOut;
    EntryPoint* root = EntryPoint::Instance();
    SetActive(_gameOverPanel, true);
    if (root) root->Cursor().Unlock();

    _flaskCount = flaskCount;
    _keyCount = keyCount;
    SetActive(_victoryLabel, isVictory);
    SetActive(_defeatLabel, !isVictory);
    PlayGlobal(isVictory ? SoundType::Victory : SoundType::Fail);

    // One count drives both the counter and the money: a monster is paid per caught hider, a hider
    // per key.
    const int count = isMonster ? catchedCount : keyCount;
    SetText(_keyCounterText, std::to_string(count));
    SetText(_keyProfitText, DataExtentions::ToCash(_keyProfit * count));
    if (isMonster && root) root->Progress().globalProgress.nibbetsCount += count;
    if (auto* icon = _icon.Get()) icon->SetSprite(isMonster ? _peopleSprite : _hotDogSprite);

    // The default part is paid even for a count of zero. With 4 keys this gives 15 * 4 + 10 = 70;
    // with none it gives 10.
    _profit = _keyProfit * count + _defaultProfit;
    if (isVictory) {
        _hardProfit = _victoryProfit;
        SetText(_victoryProfitText, DataExtentions::ToCash(_victoryProfit));
        SetActive(_victoryProfitLayout, true);
        // An exception from the victory count is logged and goes no further, so the reward text
        // and the claim offer below are still filled in.
        try {
            TryGiveAchievement();
        } catch (const std::exception& e) {
            engine::Log::Info(e.what());
        }
    } else {
        // Cleared because the field outlives the match: a defeat after a victory would otherwise
        // save the earlier bonus.
        _hardProfit = 0;
        SetActive(_victoryProfitLayout, false);
    }
    SetText(_rewardText, DataExtentions::ToCash(_profit));

    if (OnlineHUD* controls = Controls()) controls->ResetJoystick();

    // The offer shows from the moment the screen opens, at the slider's present value; each later
    // report recomputes it.
    MultyplySlider* slider = _multyplySlider.Get();
    ChangeClaimValue(slider && slider->_slider ? slider->_slider->Value() : 0.0f);
    if (slider)
        slider->Construct([self = engine::Ref<OnlineGameOverView>(this)](float value) {
            if (self) self->ChangeClaimValue(value);
        });
}

void OnlineGameOverView::ChangeClaimValue(float sliderValue) {
    // Computed from _profit each time, not from the last offer, so repeated slider reports do not
    // compound. A profit of 70 at a factor of 2 offers 140.
    _claimProfit = _profit * ClaimFactor(sliderValue);
    SetText(_claimRewardText, DataExtentions::ToCash(_claimProfit));
}

void OnlineGameOverView::TryGiveAchievement() { CountVictory(); }

void OnlineGameOverView::Claim() {
    if (!IsShown() || leaving_) return;
    // The slider stands where the player saw it; the amount shown is the one credited.
    if (MultyplySlider* slider = _multyplySlider.Get()) slider->StopSlider();
    // Stops a second advert from being asked for. The menu button stays usable, so a player whose
    // advert brings no reward can still leave with the plain profit.
    SetInteractable(_claim, false);
    EntryPoint* root = EntryPoint::Instance();
    if (AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [self = engine::Ref<OnlineGameOverView>(this)] {
            // The advert may end after this view is gone; the reference is tested so that a late
            // reward does nothing then.
            if (self) self->OnClaim();
        });
    else
        engine::Log::Warning("OnlineGameOverView: no advert service; the reward cannot be multiplied");
}

// Runs as the advert's reward. The menu button is disabled here and not in Claim, since until this
// point it is still a valid way out.
void OnlineGameOverView::OnClaim() {
    if (leaving_) return;  // the menu button was taken while the advert ran: that result stands
    SetInteractable(_menu, false);
    SaveCurrency(_claimProfit, _flaskCount);
    Leave();
}

void OnlineGameOverView::LoadMenu() {
    if (!IsShown() || leaving_) return;
    SetInteractable(_claim, false);
    SetInteractable(_menu, false);
    // Pays the profit without the multiplier. The result is saved before the interstitial and the
    // scene change, so neither can come between the player and the money.
    SaveCurrency(_profit, _flaskCount);
    EntryPoint* root = EntryPoint::Instance();
    if (AdController* ads = root ? root->AdController() : nullptr) ads->ShowInterstitial();
    Leave();
}

void OnlineGameOverView::SaveCurrency(int soft, int hard) {
    EntryPoint* root = EntryPoint::Instance();
    // Without a root nothing is credited or saved, but the callers still go on to Leave.
    if (!root) {
        engine::Log::Error("OnlineGameOverView: no composition root; the result is not saved");
        return;
    }
    GlobalProgress& progress = root->Progress().globalProgress;
    progress.softCurrency += soft;
    progress.hardCurrency = hard + _hardProfit;
    progress.keysCount += _keyCount;
    // Comes after the three tallies are updated, so a single save covers the whole result.
    root->SaveLoad().SaveProgress();
    PlayGlobal(SoundType::Cash);
}

void OnlineGameOverView::Leave() {
    // One way out per match: whatever result still waits to open would credit again over the lobby.
    leaving_ = true;
    // Noted before LeaveForOnlineLobby shuts the runner down. ShowGameOver compares against it to
    // tell a late request of this match from the first one of the next.
    leftRunner_ = CurrentRunner();
    for (const Pending& p : pending_) StopRoutine(p.handle);
    pending_.clear();
    SetActive(_gameOverPanel, false);
    LeaveForOnlineLobby();
}

// Hides the panel and nothing more: waiting results stay queued and leaving_ is unchanged.
void OnlineGameOverView::HideForcibly() { SetActive(_gameOverPanel, false); }
