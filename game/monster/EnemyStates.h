#pragma once
// The six states of the AI monster. Targets and hiders arrive through Enter; distances are
// straight-line, timers count scaled frame time (so they stand still while the game is paused).
#include "engine/core/Event.h"
#include "game/monster/BaseBehavior.h"

namespace EnemyStates {

// Stands still for waitingTime, then patrols to the next point.
class Wait : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override;
    // Speed back to the monster speed; kept for symmetry, nothing calls it.
    void Exit();

private:
    float _timer = 0;
};

// Walks to a point at the monster speed; arrives within EPS of it, measured from the feet, or at the
// end of a path that gets no closer (a point off the mesh or out of reach would otherwise be waited
// for for ever).
class GoToPoint : public BaseBehavior {
public:
    static constexpr float EPS = 0.5f;
    using BaseBehavior::BaseBehavior;
    glm::vec3 Target() const { return _target; }

protected:
    void Go(glm::vec3 target);
    bool Arrived() const;
    glm::vec3 _target{0.0f};
};

// Walks to a patrol point, then waits.
class Patrol : public GoToPoint {
public:
    using GoToPoint::GoToPoint;
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override;
};

// Walks to where a sound was heard, then waits.
class CheckSound : public GoToPoint {
public:
    using GoToPoint::GoToPoint;
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override;
};

// Follows the hider last seen until it is in reach (then attacks) or chaseCooldown passes without a
// fresh sighting (then waits).
class Chase : public BaseBehavior {
public:
    static constexpr float EPS = 0.5f;  // reach beyond the stopping distance
    // Listens to the vision's sightings (when there is a vision) to keep the chase going.
    Chase(EnemyBehavior& enemyBehavior, std::shared_ptr<EnemyData> enemyData);
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override;
    void ResetCooldown();
    float Cooldown() const { return _cooldown; }

private:
    float _cooldown = 0;
    engine::Ref<BaseDie> _die;
    engine::Subscription _sawPlayer;
};

// Catches the hider at once, then waits out one second before standing still.
class AttackStrategy : public BaseBehavior {
public:
    AttackStrategy(EnemyBehavior& enemyBehavior, std::shared_ptr<EnemyData> enemyData)
        : BaseBehavior(enemyBehavior, std::move(enemyData)) {}
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override;

private:
    float _nextStateTime = 1.0f;
    float _timer = 0;
};

// Stops the monster once all keys are found; only a sighting or a sound wakes it.
class EmptyState : public BaseBehavior {
public:
    using BaseBehavior::BaseBehavior;
    void Enter(glm::vec3 target, engine::Ref<BaseDie> die) override;
    void Execute() override {}
};

}  // namespace EnemyStates
