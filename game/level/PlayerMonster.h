#pragma once
// One entry of the composition root's list of playable monsters: the character template (its root
// carries a Player) and the monster type it plays.
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "game/core/MonsterType.h"

struct PlayerMonster {
    std::shared_ptr<engine::ObjectTemplate> player;
    MonsterType monsterType = MonsterType::None;
};
