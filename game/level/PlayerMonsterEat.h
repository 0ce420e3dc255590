#pragma once
// The catch trigger of the player's monster: a hider whose collider enters it is caught as the
// player's own catch, then OnEat is raised (also for a hider that was already caught).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

class PlayerMonsterEat : public engine::Component {
public:
    engine::BoundEvent<> OnEat;

    void OnTriggerEnter(engine::Collider& other) override;
};
