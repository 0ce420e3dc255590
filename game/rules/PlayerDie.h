#pragma once
// The catchable state of the player's hider character.
#include "game/rules/BaseDie.h"

class PlayerDie : public BaseDie {
public:
    void Construct(std::shared_ptr<Counter> counter) override { StoreCounter(std::move(counter)); }
    void Die(bool addMonsterCounter) override { Catch(addMonsterCounter); }
};
