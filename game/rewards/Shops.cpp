// The monster stand with its panel, and the outfit booth.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/HUD.h"
#include "game/persistence/DataExtentions.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rewards/MonsterShop.h"
#include "game/rewards/MonsterView.h"
#include "game/rewards/SkinShopTrigger.h"
#include "game/services/AdController.h"

namespace {
void SetCursor(bool locked) {
    if (EntryPoint* root = EntryPoint::Instance()) {
        if (locked)
            root->Cursor().Lock();
        else
            root->Cursor().Unlock();
    }
}
// Switches the camera's whole entity, and does nothing for an item that has no camera.
void ShowCamera(const engine::Ref<engine::Camera>& camera, bool shown) {
    if (engine::Camera* c = camera.Get()) c->GetEntity().SetActive(shown);
}
}  // namespace

// ---- MonsterView ----

void MonsterView::Construct(std::shared_ptr<CurrencyCounter> currency) {
    _currency = std::move(currency);
    if (engine::Button* equip = _equipButton.Get()) {
        // Removing the earlier listener keeps a second Construct from asking for two adverts on
        // one click. The buy button is bound in ShowMonsterPanel instead.
        if (equipListener_ != 0) equip->onClick.RemoveListener(equipListener_);
        equipListener_ = equip->onClick.AddListener(*this, [this] { ShowReward(); });
    }
    if (engine::Button* close = _closeButon.Get()) {
        if (closeListener_ != 0) close->onClick.RemoveListener(closeListener_);
        closeListener_ = close->onClick.AddListener(*this, [this] { HideMonsterPanel(); });
    }
}

// Prepares the panel for one monster: preview camera, price, buy listener and equip action are
// replaced, then time stops and the cursor is freed. The item is looked up before anything
// changes, so an unknown type leaves the camera, time scale and earlier action alone.
void MonsterView::ShowMonsterPanel(MonsterType monsterType, std::function<void()> EquipAction) {
    auto item = std::find_if(_items.begin(), _items.end(),
                             [monsterType](const MonsterItem& i) { return i.monsterType == monsterType; });
    if (item == _items.end()) {
        engine::Log::Warning("MonsterView: " + Name() + " offers no " +
                             std::string(MonsterTypeName(monsterType)));
        return;
    }
    if (engine::Entity* panel = _panel.Get()) panel->SetActive(true);
    ShowCamera(_camera, false);  // the previous preview, if another monster was shown
    _camera = item->monsterCamera;
    ShowCamera(_camera, true);
    // Kept for BuyMonster, which compares and charges this number.
    _price = item->price;
    if (engine::Label* text = _priceText.Get()) text->SetText(DataExtentions::ToCash(_price));
    if (engine::Button* buy = _buyButton.Get()) {
        // The panel can be opened many times; without the clearing, a second opening would make
        // one click run BuyMonster twice.
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener(*this, [this] { BuyMonster(); });
    }
    // Only the latest stand's action may remain, or a purchase would also run the actions of
    // stands opened earlier.
    OnEquip.Clear();
    if (EquipAction) OnEquip.Add(std::move(EquipAction));
    GetWorld().SetTimeScale(0.0f);
    SetCursor(false);
}

// Gives back time, cursor and preview, but leaves OnEquip filled: Equip hides the panel first and
// raises the event afterwards.
void MonsterView::HideMonsterPanel() {
    if (engine::Entity* panel = _panel.Get()) panel->SetActive(false);
    ShowCamera(_camera, false);
    GetWorld().SetTimeScale(1.0f);
    SetCursor(true);
}

void MonsterView::BuyMonster() {
    if (!_currency) {
        engine::Log::Warning("MonsterView: " + Name() + " was handed no money counter");
        return;
    }
    // A balance equal to the price is enough: at a price of 500, 500 buys and 499 does not.
    if (_currency->Currency() < _price) return;  // too little money: nothing, silently
    _currency->SpendCurrency(_price);
    Equip();
}

// The advert route has no price check and spends nothing; a completed advert goes through OnReward
// straight to Equip.
void MonsterView::ShowReward() {
    EntryPoint* root = EntryPoint::Instance();
    if (AdController* ads = root ? root->AdController() : nullptr)
        ads->ShowRewarded(*this, [this] { OnReward(); });
    else
        engine::Log::Warning("MonsterView: no advert service");
}

void MonsterView::OnReward() { Equip(); }

// The common end of both routes. The panel is hidden first, so time runs and the cursor is locked
// again before the stand's action replaces the player.
void MonsterView::Equip() {
    EntryPoint* root = EntryPoint::Instance();
    if (AudioPooler* audio = root ? root->AudioPooler() : nullptr) audio->PlaySound(SoundType::Buy);
    HideMonsterPanel();
    OnEquip.Raise();
}

// ---- MonsterShop ----

void MonsterShop::Construct(Player& player, HUD& hud) {
    _player = &player;
    _hud = &hud;
}

void MonsterShop::OnTriggerEnter(engine::Collider&) {
    // The monster made here stands in this volume: it must not be offered itself again (and
    // charged again for what it already is).
    EntryPoint* root = EntryPoint::Instance();
    // Both parts must match: a player who is already the Shark is turned away by a Shark stand,
    // while a stand for another type still opens.
    if (root && root->GameplayType == GameplayType::Monster && root->MonsterType == _monsterType) return;
    MonsterView* view = _monsterView.Get();
    if (!view) {
        engine::Log::Warning("MonsterShop: " + Name() + " has no purchase panel");
        return;
    }
    // The action runs at some later click or advert, so it holds a Ref and does nothing if the
    // stand has gone by then.
    view->ShowMonsterPanel(_monsterType, [self = engine::Ref<MonsterShop>(this)] {
        if (self) self->StayMonster();
    });
}

void MonsterShop::StayMonster() {
    EntryPoint* root = EntryPoint::Instance();
    const engine::ObjectTemplate* monster = root ? root->GetMonster(_monsterType) : nullptr;
    const engine::ObjectTemplate* hudTemplate = root ? root->PlayerHud() : nullptr;
    if (!monster || !hudTemplate) {
        // Names one template only: the monster if that is absent, otherwise the HUD. With both
        // absent the message speaks of the monster.
        engine::Log::Error("MonsterShop: no " + std::string(monster ? "HUD" : "monster") +
                           " template; the player stays as they are");
        return;
    }
    if (Player* old = _player.Get()) engine::Destroy(&old->GetEntity());
    if (HUD* old = _hud.Get()) engine::Destroy(&old->GetEntity());
    // Set before the templates are instantiated, so whatever reads the root while the new objects
    // are made already finds the monster.
    root->GameplayType = GameplayType::Monster;
    root->MonsterType = _monsterType;
    engine::Entity* made = monster->Instantiate(GetWorld(), Transform().Position(), Transform().Rotation());
    engine::Entity* madeHud = hudTemplate->Instantiate(GetWorld());
    // From here CurrentPlayer and CurrentHud return the new pair, or null for a part that was not
    // found.
    _player = made ? made->GetComponentInChildren<Player>(true) : nullptr;
    _hud = madeHud ? madeHud->GetComponent<HUD>() : nullptr;
    auto* controller = made ? made->GetComponentInChildren<ThirdPersonController>(true) : nullptr;
    if (HUD* hud = _hud.Get(); hud && controller)
        hud->Construct(*controller, false);
    else
        engine::Log::Error("MonsterShop: the new monster or HUD lacks its controller or HUD part");
    OnEquip.Invoke();
}

// ---- SkinShopTrigger ----

void SkinShopTrigger::SetPlayer(engine::CharacterMover& controller, engine::Animator* animator) {
    _controller = &controller;
    _animator = animator;
}

void SkinShopTrigger::SetHUD(HUD& hud) { _hud = &hud; }

void SkinShopTrigger::OnTriggerEnter(engine::Collider&) { EnterShop(); }

void SkinShopTrigger::EnterShop() {
    engine::CharacterMover* controller = _controller.Get();
    if (!controller) {
        engine::Log::Warning("SkinShopTrigger: " + Name() + " has no player to park");
        return;
    }
    EntryPoint* root = EntryPoint::Instance();
    if (HUD* hud = _hud.Get()) {
        if (root && root->IsMobile()) hud->SetMobileActive(false);
        hud->SetCanPause(false);
    }
    // The character may have walked in, so its animation speed is put to rest along with the
    // mover.
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat("Speed", 0.0f);
    // Switched off before the move to _enter. ExitShop keeps the mirrored order, moving to _exit
    // before switching it on, so both jumps happen while the mover is off.
    controller->SetEnabled(false);
    SetCursor(false);
    if (engine::Entity* enter = _enter.Get()) SetControllerTransform(*enter);
    OnShopEnter.Invoke();
}

void SkinShopTrigger::ExitShop() {
    engine::CharacterMover* controller = _controller.Get();
    if (!controller) {
        engine::Log::Warning("SkinShopTrigger: " + Name() + " has no player to let out");
        return;
    }
    EntryPoint* root = EntryPoint::Instance();
    if (HUD* hud = _hud.Get()) {
        if (root && root->IsMobile()) hud->SetMobileActive(true);
        hud->SetCanPause(true);
    }
    SetCursor(true);
    if (engine::Entity* exit = _exit.Get()) SetControllerTransform(*exit);
    controller->SetEnabled(true);
    OnShopExit.Invoke();
}

// Takes the rotation as well as the position, so the target entity also decides which way the
// character faces.
void SkinShopTrigger::SetControllerTransform(engine::Entity& target) {
    if (engine::CharacterMover* controller = _controller.Get())
        controller->Transform().SetPositionAndRotation(target.Transform().Position(),
                                                       target.Transform().Rotation());
}
