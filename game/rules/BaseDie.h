#pragma once
// The catchable state of one hider: free, then caught once. A catch removes the hider from the
// level's hider counter exactly once, plays the monster's sound and raises OnDie.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Counter;
class EnemyBehavior;

class BaseDie : public engine::Component {
public:
    // Raised by a monster's sight when it sees this hider; computer hiders flee on it.
    engine::Event<EnemyBehavior&> onTarget;
    // Raised by a monster's sight check when this hider faces the monster.
    engine::Event<> onSeeMonster;
    // Raised once, when the hider is caught.
    engine::BoundEvent<> OnDie;

    virtual void Construct(std::shared_ptr<Counter> counter) = 0;
    // addMonsterCounter: the catch is the local player's own (the player's monster caught it).
    virtual void Die(bool addMonsterCounter) = 0;

    bool IsDie() const { return _isDie; }
    const std::shared_ptr<Counter>& PlayersCounter() const { return _playersCounter; }

protected:
    // The catch shared by every kind of hider: once only, counter first, then sound, then OnDie.
    void StoreCounter(std::shared_ptr<Counter> counter);
    void Catch(bool addMonsterCounter);

private:
    std::shared_ptr<Counter> _playersCounter;
    bool _isDie = false;
};
