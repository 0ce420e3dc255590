#pragma once
// A monster stand in a level: anything entering its volume opens the purchase panel for its
// monster; the purchase turns the player into that monster at the stand, with a fresh HUD. Once the
// player plays this stand's monster the stand no longer opens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonsterType.h"

class HUD;
class MonsterView;
class Player;

class MonsterShop : public engine::Component {
public:
    engine::Ref<MonsterView> _monsterView;
    MonsterType _monsterType = MonsterType::Shark;
    engine::BoundEvent<> OnEquip;

    void Construct(Player& player, HUD& hud);
    // Checks the templates first, so a missing one leaves the player as they were (logged).
    void StayMonster();

    Player* CurrentPlayer() const { return _player.Get(); }
    HUD* CurrentHud() const { return _hud.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Player> _player;
    engine::Ref<HUD> _hud;
};
