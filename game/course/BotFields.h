#pragma once
// Monster pieces a scene or template may hold for its own bindings; the monster AI reads none of
// them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class BotFields : public engine::Component {
public:
    engine::Ref<engine::Entity> lookPoint;
    engine::BoundEvent<> OnAttack;
    std::vector<engine::Ref<engine::Entity>> patrolPoints;
};

namespace BotAI {

class BotDecorator : public engine::Component {
public:
    float speedFactor = 1.0f;
    float visionFactor = 1.0f;
    float hearFactor = 1.0f;

    void SetSpeedFactor(float factor) { speedFactor = factor; }
    void SetVisionFactor(float factor) { visionFactor = factor; }
    void SetHearFactor(float factor) { hearFactor = factor; }
};

class BotPatrolPoints : public engine::Component {
public:
    std::vector<engine::Ref<engine::Entity>> PatrolPoints;
};

}  // namespace BotAI
