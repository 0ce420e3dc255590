#pragma once
// The monster stand's purchase panel: shows the monster's preview and price, pausing the game.
// Buying with enough money, or watching a rewarded advert to the end, equips the monster: the
// panel closes and OnEquip runs the stand's action. Nothing is saved here.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/MonsterType.h"

class CurrencyCounter;

struct MonsterItem {
    MonsterType monsterType = MonsterType::None;
    engine::Ref<engine::Camera> monsterCamera;  // renders the monster's preview
    int price = 0;
};

class MonsterView : public engine::Component {
public:
    engine::Ref<engine::Entity> _panel;
    engine::Ref<engine::Button> _equipButton;  // the advert offer
    engine::Ref<engine::Button> _closeButon;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Label> _priceText;
    std::vector<MonsterItem> _items;
    engine::Event<> OnEquip;

    void Construct(std::shared_ptr<CurrencyCounter> currency);
    // A type without an item is logged and the panel stays shut.
    void ShowMonsterPanel(MonsterType monsterType, std::function<void()> EquipAction);
    void HideMonsterPanel();
    void BuyMonster();
    void ShowReward();
    void OnReward();
    void Equip();

    int Price() const { return _price; }

private:
    engine::Ref<engine::Camera> _camera;
    int _price = 0;
    std::shared_ptr<CurrencyCounter> _currency;
    engine::SubscriptionId equipListener_ = 0;
    engine::SubscriptionId closeListener_ = 0;
};
