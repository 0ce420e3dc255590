#pragma once
// The catchable state of one computer-controlled hider.
#include "game/rules/BaseDie.h"

class PeopleDie : public BaseDie {
public:
    void Construct(std::shared_ptr<Counter> counter) override { StoreCounter(std::move(counter)); }
    void Die(bool addMonsterCounter) override { Catch(addMonsterCounter); }
};
