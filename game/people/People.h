#pragma once
// A computer-controlled hider. It walks a route over the level's key points (picking up keys on its
// way through their own triggers), dodges away from the monster when the monster's sight reports
// it, runs to the nearest hiding place when it finds itself facing the monster, waits there until
// no enemy is near, and jumps across nav-mesh links along an arc of its own. Once the key counter
// is full it takes no more decisions.
//
// Template: the agent's base offset puts the entity at the middle of its capsule (feet = position
// minus half the capsule's height), automatic link traversal is switched off by Construct.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/game/Layers.h"
#include "game/game/PointList.h"
#include "game/people/PeopleAnimator.h"
#include "game/rules/BaseDie.h"

class Counter;
class EnemyBehavior;

class People : public engine::Component {
public:
    enum class PeopleState : std::int32_t {
        normalState = 0,  // following the route
        escapeState = 1,  // going to or waiting at a hiding place
    };

    // ---- template ----
    float _speedEps = 0.3f;  // metres per second (0.1..0.5): spread of the walking speed
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<BaseDie> _die;  // its PeopleDie
    engine::Ref<engine::CapsuleCollider> _capsuleCollider;
    float _safeDistance = 6.0f;  // metres: radius of the enemy check at a hiding place
    engine::Ref<PeopleAnimator> _peopleAnimator;
    int _enemiesMask = Layers::Bit(Layers::Monster);
    bool isTraversingOffMeshLink = false;  // while set, escapes are refused
    float escapeDistance = 5.0f;           // metres
    float maxHeightOffset = 2.0f;          // metres of the jump arc above the higher link end
    float jumpDuration = 1.0f;             // seconds

    static constexpr float _eps = 0.5f;  // arrival tolerance, metres

    // Called by the level builder right after the spawn. `priority` becomes the agent's avoidance
    // priority; a start index outside the route is wrapped into it.
    void Construct(const PointList& checkPoints, const PointList& hiderPlaces,
                   std::shared_ptr<Counter> keyCounter, int startTargetIndex, int priority);

    BaseDie* Die() const { return _die.Get(); }

    // The monster's sight saw this hider: head for a point away from it, one the monster cannot
    // reach when there is one.
    void TryEscape(EnemyBehavior& enemy);
    // This hider faces the monster: a hiding place is wanted.
    void StayDangerous() { _isDangerous = true; }
    // The keys are all found: no more decisions.
    void SetVictory() { _isVictory = true; }

    // ---- state, read by the level and tests ----
    PeopleState State() const { return peopleState; }
    int CurrentPoint() const { return _counter; }
    glm::vec3 Target() const { return _target; }
    bool IsVictory() const { return _isVictory; }
    bool IsDangerous() const { return _isDangerous; }
    bool PlaceFinded() const { return _placeFinded; }
    bool IsTryEscape() const { return isTryEscape; }
    bool IsJumping() const { return offMeshLinkRoutine != 0; }
    bool IsCheckingEnemies() const { return checker != 0; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void SetTarget();
    void ChangeTarget();
    void Move();
    bool Arrived() const;
    void FindHidePlace();
    glm::vec3 GetRandomPointOnNavMesh(const glm::vec3& dir, float radius, engine::NavAgent* enemy);
    glm::vec3 SimpleRandomPos();
    glm::vec3 SnapToMesh(const glm::vec3& point) const;
    engine::Routine RetryTarget();
    engine::Routine CheckEnemies();
    engine::Routine JumpAlongLink();

    int _counter = 0;
    bool _isVictory = false;
    glm::vec3 _target{0.0f};
    bool _isDangerous = false;
    bool _placeFinded = false;
    bool _pathGiven = false;  // the agent was given a path toward _target
    std::shared_ptr<Counter> _keyCounter;
    PointList _checkPoints;
    PointList _hidersPlaces;
    PeopleState peopleState = PeopleState::normalState;
    bool isTryEscape = false;
    engine::RoutineHandle offMeshLinkRoutine = 0;
    engine::RoutineHandle checker = 0;
    engine::RoutineHandle retry_ = 0;
    bool started_ = false;  // its first frame has run

    engine::Subscription victorySubscription_;
    engine::Subscription targetSubscription_;
    engine::Subscription seeMonsterSubscription_;
};
