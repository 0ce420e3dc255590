/*
 * Builds the menu on the first frame: OnFirstFrame calls Run, which calls Build. Build creates the
 * soft and hard currency counters, passes the same two shared objects to the shops and panels, and
 * connects the buttons to the methods below. Those that need the scene loader or games service
 * look it up through the EntryPoint when called and skip that step if it is absent.
 */
#include "game/menu/Menu.h"

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/currency/CurrencyCounter.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/menu/DailyReward.h"
#include "game/menu/PlayView.h"
#include "game/menu/RatePanel.h"
#include "game/persistence/Progress.h"
#include "game/rules/Trigger.h"
#include "game/services/GamesService.h"
#include "game/services/NotificationSender.h"
#include "game/shop/CurrencyTerminalView.h"
#include "game/shop/CustomSkinShop.h"
#include "game/shop/MenuServices.h"
#include "game/shop/SkinShop.h"
#include "game/widgets/SettingsView.h"

engine::Task<void> Menu::Run() {
    Build();
    return engine::Task<void>::Completed();
}

void Menu::Build() {
    EntryPoint* root = EntryPoint::Instance();
    if (root) {
        // Gives the visit a default side; PlayView::ShowPanel later overwrites GameplayType with
        // the side of the shop that opened it.
        root->GameplayType = GameplayType::Nibbet;
        root->MonsterType = MonsterType::None;
    }
    const Progress* progress = MenuServices::SavedProgress();
    // The counters must exist before the Construct calls below hand them out. Without a saved
    // record both start at 0.
    soft_ = std::make_shared<CurrencyCounter>(progress ? progress->globalProgress.softCurrency : 0);
    hard_ = std::make_shared<CurrencyCounter>(progress ? progress->globalProgress.hardCurrency : 0);

    if (_currencyCounterView) _currencyCounterView->Construct(soft_, PriceType::SoftCurrency);
    soft_->OnChanged.Add(*this, [this](int amount) { CheckCurrency(amount); });
    // The listener was added after the counter received its starting amount, so that amount is
    // checked here directly.
    CheckCurrency(soft_->Currency());
    if (_flaskCounter) _flaskCounter->Construct(hard_, PriceType::HardCurrency);

    // This call passes hard_ before soft_, while the others that take both pass soft_ first. Both
    // have the same type, so the compiler would not catch a swap.
    if (_customSkinShop) _customSkinShop->Construct(hard_, soft_, _playView.Get());
    if (_monsterShop) _monsterShop->Construct(soft_, hard_, _playView.Get());
    if (_notificationSender) _notificationSender->Construct();
    if (_dailyReward) _dailyReward->Construct(soft_, hard_);
    if (_ratePanel) _ratePanel->Construct(soft_, hard_);

    if (_playHideButton && _customSkinShop) {
        // The handler captures its own reference and tests it at click time, so a shop that is
        // gone by then is skipped.
        engine::Ref<CustomSkinShop> shop = _customSkinShop;
        _playHideButton->onClick.AddListener(*this, [shop] {
            if (shop) shop->OpenShop();
        });
    }
    if (_playSeekButton && _monsterShop) {
        engine::Ref<SkinShop> shop = _monsterShop;
        _playSeekButton->onClick.AddListener(*this, [shop] {
            if (shop) shop->OpenShop();
        });
    }

    if (_currencyTerminalView) _currencyTerminalView->Construct(soft_, hard_);
    for (const auto& button : _terminalButtons)
        if (button) button->onClick.AddListener(*this, [this] { OpenTerminal(); });

    if (_settings) _settings->Construct();
    if (_openSettingsButton) _openSettingsButton->onClick.AddListener(*this, [this] { OpenSettings(); });
    if (_closeSettingsButton) _closeSettingsButton->onClick.AddListener(*this, [this] { CloseSettings(); });
    if (_onlineButton) _onlineButton->onClick.AddListener(*this, [this] { Multiplayer(); });
    if (_achivButton) _achivButton->onClick.AddListener(*this, [this] { ShowAchievements(); });
}

void Menu::CheckCurrency(int amount) {
    // 9999 does not qualify, 10000 does. This runs on each change of the soft currency, so the
    // request repeats while the amount stays above the limit.
    if (amount > 9999) MenuServices::AddAchievement(AchivTypes::Rich);
}

void Menu::OpenTerminal() {
    if (_currencyTerminalView) _currencyTerminalView->OpenTerminal();
}

// MapSelectionView calls this whenever it sets a map, so both buttons follow that map's lock.
void Menu::SetPlayButtonsState(bool interactable) {
    if (_playHideButton) _playHideButton->SetInteractable(interactable);
    if (_playSeekButton) _playSeekButton->SetInteractable(interactable);
}

void Menu::OpenSettings() {
    if (_settings) _settings->GetEntity().SetActive(true);
}

void Menu::CloseSettings() {
    if (_settings) _settings->GetEntity().SetActive(false);
}

void Menu::Multiplayer() {
    EntryPoint* root = EntryPoint::Instance();
    if (::SceneLoader* loader = root ? root->SceneLoader() : nullptr) loader->LoadScene(Scenes::OnlineLobby);
}

void Menu::ShowAchievements() {
    EntryPoint* root = EntryPoint::Instance();
    if (::GamesService* games = root ? root->GamesService() : nullptr) games->ShowAchievements();
}

void Menu::LoadScene(Scenes scene, Trigger* trigger) {
    // The trigger is switched off before loading starts; a null trigger is accepted.
    if (trigger) trigger->DeactivateTrigger();
    EntryPoint* root = EntryPoint::Instance();
    // Uses LoadGameplay, where Multiplayer uses LoadScene. The sound and the interstitial follow
    // even when there is no loader.
    if (::SceneLoader* loader = root ? root->SceneLoader() : nullptr) loader->LoadGameplay(scene);
    MenuServices::PlaySound(SoundType::Teleport);
    MenuServices::ShowInterstitial();
}
