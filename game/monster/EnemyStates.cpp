/*
 * Implements what each state does on entry and per frame. The usual round is Wait, Patrol, Wait; a
 * sighting leads to Chase, then Attack when in reach, then Wait again. States share one nav agent
 * and nothing runs on leaving, so each moving state's Enter must set the speed and stopping
 * distance it needs.
 */
#include "game/monster/EnemyStates.h"

#include "engine/core/Time.h"
#include "game/monster/EnemyBehavior.h"
#include "game/rules/BaseDie.h"

namespace EnemyStates {
namespace {

glm::vec3 Here(const EnemyBehavior& monster) { return monster.Transform().Position(); }

}  // namespace

void Wait::Enter(glm::vec3, engine::Ref<BaseDie>) {
    _timer = _enemyData->waitingTime;
    engine::NavAgent& agent = *_enemyBehavior.Agent;
    // Speed stays 0 until Go or Chase::Enter raises it again.
    agent.SetSpeed(0);
    agent.SetStoppingDistance(0);
    _enemyBehavior.PlayIdle();
    agent.SetDestination(Here(_enemyBehavior));
}

void Wait::Execute() {
    _timer -= engine::Time::DeltaTime();
    if (_timer <= 0)
        _enemyBehavior.ChangeBehavior(BehaviorType::Patrol, _enemyBehavior.UpdatePatrolIndex(), nullptr);
}

void Wait::Exit() { _enemyBehavior.Agent->SetSpeed(_enemyBehavior.MonsterSpeed()); }

void GoToPoint::Go(glm::vec3 target) {
    _target = target;
    engine::NavAgent& agent = *_enemyBehavior.Agent;
    agent.SetSpeed(_enemyBehavior.MonsterSpeed());
    agent.SetStoppingDistance(0);
    agent.SetDestination(_target);
}

bool GoToPoint::Arrived() const {
    // Having no path counts as arrival too, so an unreachable target ends in Wait.
    return glm::distance(_enemyBehavior.StepPosition(), _target) < EPS || !_enemyBehavior.Agent->HasPath();
}

void Patrol::Enter(glm::vec3 target, engine::Ref<BaseDie>) {
    Go(target);
    // A point without a path is skipped once for the next one; if that has none either, Execute
    // finds Arrived true and waits.
    if (!_enemyBehavior.Agent->HasPath()) Go(_enemyBehavior.UpdatePatrolIndex());
}

void Patrol::Execute() {
    _enemyBehavior.PlayMove(glm::length(_enemyBehavior.Agent->Velocity()));
    if (Arrived()) _enemyBehavior.ChangeBehavior(BehaviorType::Wait, Here(_enemyBehavior), nullptr);
}

// The animator is left as it was: a monster that hears something while walking keeps walking.
void CheckSound::Enter(glm::vec3 target, engine::Ref<BaseDie>) { Go(target); }

void CheckSound::Execute() {
    if (Arrived()) _enemyBehavior.ChangeBehavior(BehaviorType::Wait, Here(_enemyBehavior), nullptr);
}

Chase::Chase(EnemyBehavior& enemyBehavior, std::shared_ptr<EnemyData> enemyData)
    : BaseBehavior(enemyBehavior, std::move(enemyData)) {
    // Construct must have created Vision by now, or sightings would not reach ResetCooldown.
    if (_enemyBehavior.Vision)
        _sawPlayer = _enemyBehavior.Vision->OnSawPlayer.Subscribe([this](BaseDie&) { ResetCooldown(); });
}

void Chase::Enter(glm::vec3, engine::Ref<BaseDie> die) {
    _die = std::move(die);
    engine::NavAgent& agent = *_enemyBehavior.Agent;
    agent.SetSpeed(_enemyBehavior.MonsterSpeed());
    _cooldown = _enemyData->chaseCooldown;
    // The agent halts short of the hider; its destination is set in Execute, as the hider moves.
    agent.SetStoppingDistance(_enemyData->attackDistance);
}

void Chase::ResetCooldown() { _cooldown = _enemyData->chaseCooldown; }

void Chase::Execute() {
    _cooldown -= engine::Time::DeltaTime();
    // A hider that has gone (destroyed with its object) cannot be followed: give up as if lost.
    if (_cooldown <= 0 || !_die) {
        _enemyBehavior.ChangeBehavior(BehaviorType::Wait, Here(_enemyBehavior), nullptr);
        return;
    }
    const glm::vec3 hider = _die->Transform().Position();
    _enemyBehavior.Agent->SetDestination(hider);
    _enemyBehavior.PlayMove(glm::length(_enemyBehavior.Agent->Velocity()));
    // With attackDistance 1.5 the attack starts at 2 metres or less, so the agent can stop at its
    // stopping distance and still be in reach.
    if (glm::distance(Here(_enemyBehavior), hider) <= _enemyData->attackDistance + EPS)
        _enemyBehavior.ChangeBehavior(BehaviorType::Attack, hider, _die);
}

void AttackStrategy::Enter(glm::vec3, engine::Ref<BaseDie> die) {
    _timer = _nextStateTime;
    _enemyBehavior.PlayAttack();
    // The catch happens on entry; the timer only delays the return to Wait.
    if (die) die->Die(false);
}

void AttackStrategy::Execute() {
    _timer -= engine::Time::DeltaTime();
    if (_timer <= 0) _enemyBehavior.ChangeBehavior(BehaviorType::Wait, Here(_enemyBehavior), nullptr);
}

void EmptyState::Enter(glm::vec3 target, engine::Ref<BaseDie>) {
    _enemyBehavior.Agent->SetSpeed(0);
    // Fail passes the monster's own position, which replaces any destination left from a chase or
    // patrol.
    _enemyBehavior.Agent->SetDestination(target);
    _enemyBehavior.PlayIdle();
}

}  // namespace EnemyStates
