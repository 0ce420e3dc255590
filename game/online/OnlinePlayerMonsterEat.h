#pragma once
// The monster avatar's catch trigger: a hider avatar touching it is reported caught on every peer
// (through the hider's OnlinePlayerDie), then OnEat is raised. Only the two peers whose report
// counts send it (the monster's owner and the touched hider's own); a touch of a hider already
// caught reports again (the sound plays again, the catch counts once).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/wire/PlayerRef.h"

class OnlinePlayerMonsterEat : public engine::Component {
public:
    engine::BoundEvent<> OnEat;

    // The player who owns the monster avatar of the current match on this peer, or none.
    static engine::PlayerRef MonsterOwner(engine::World& world);

    void OnTriggerEnter(engine::Collider& other) override;
};
