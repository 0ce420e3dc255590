#pragma once
// One state of the AI monster's brain. States are owned by their EnemyBehavior and live exactly as
// long as it does, so they hold it by reference.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "game/monster/BehaviorType.h"

class BaseDie;
class EnemyBehavior;
struct EnemyData;

class BaseBehavior {
public:
    BaseBehavior(EnemyBehavior& enemyBehavior, std::shared_ptr<EnemyData> enemyData);
    virtual ~BaseBehavior() = default;
    BaseBehavior(const BaseBehavior&) = delete;
    BaseBehavior& operator=(const BaseBehavior&) = delete;

    virtual void Enter(glm::vec3 target, engine::Ref<BaseDie> die) = 0;
    virtual void Execute() = 0;

protected:
    EnemyBehavior& _enemyBehavior;
    std::shared_ptr<EnemyData> _enemyData;
};

// A state under the type it is registered as.
struct BehaviorEntity {
    BehaviorEntity(BehaviorType type, std::unique_ptr<BaseBehavior> behavior)
        : BType(type), Behavior(std::move(behavior)) {}
    BehaviorType BType;
    std::unique_ptr<BaseBehavior> Behavior;
};
