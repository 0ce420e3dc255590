/*
 * Drives one hider through per-frame polling, event handlers and routines that share its target
 * and flags. Construct stores the route and subscribes to the events. From then on OnFrame calls
 * Move, which sends the agent to a hiding place or, once it has arrived, picks the next step by
 * peopleState. SetTarget, FindHidePlace and TryEscape each write _target and _pathGiven together,
 * and Arrived reads both. Routines handle what takes time: retrying a route point, waiting out
 * enemies and crossing a link. The handles of the last two are tested for zero, so neither runs
 * twice at once.
 */
#include "game/people/People.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/Physics.h"
#include "game/core/Configs.h"
#include "game/core/EntryPoint.h"
#include "game/monster/EnemyBehavior.h"
#include "game/rules/BaseDie.h"
#include "game/rules/Counter.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kLinkSnapDistance = 10.0f;
constexpr int kJumpSteps = 50;
constexpr int kEscapeTries = 5;

// Clears a routine's handle however the routine ends (finished, stopped, or stopped with its
// entity), so the next one can start. Skipped once the component itself is gone.
struct HandleReset {
    engine::Ref<People> owner;
    engine::RoutineHandle* handle;
    ~HandleReset() {
        if (owner) *handle = 0;
    }
};

// Only a path that goes all the way counts; one that ends short does not. A null or inactive agent
// counts as unable to reach the point.
bool CompletePath(engine::NavAgent* agent, const glm::vec3& to) {
    if (!agent || !agent->IsActiveAndEnabled()) return false;
    engine::NavMeshPath path;
    return agent->CalculatePath(to, path) && path.Status() == engine::NavMeshPathStatus::Complete;
}

}  // namespace

void People::Construct(const PointList& checkPoints, const PointList& hiderPlaces,
                       std::shared_ptr<Counter> keyCounter, int startTargetIndex, int priority) {
    _checkPoints = checkPoints;
    _hidersPlaces = hiderPlaces;
    _keyCounter = std::move(keyCounter);
    const int n = static_cast<int>(_checkPoints.size());
    // The remainder of a negative number is negative in C++, hence the second step. With 5 points,
    // -1 gives -1 + 5 = 4 and 7 gives 2. An empty route skips the division and uses 0.
    _counter = n > 0 ? ((startTargetIndex % n) + n) % n : 0;

    if (_agent) {
        const EntryPoint* root = EntryPoint::Instance();
        const float baseSpeed = root ? root->Configs().nibbetSpeed : Configs{}.nibbetSpeed;
        _agent->SetSpeed(baseSpeed + engine::Random::Range(-_speedEps, _speedEps));
        // With automatic crossing off, the agent waits on a link until JumpAlongLink moves it over
        // and completes the link.
        _agent->SetAutoTraverseOffMeshLink(false);
        _agent->SetAvoidancePriority(priority);
    }

    victorySubscription_ =
        _keyCounter ? _keyCounter->OnMax.Subscribe([this] { SetVictory(); }) : engine::Subscription{};
    if (_die) {
        targetSubscription_ = _die->onTarget.Subscribe([this](EnemyBehavior& enemy) { TryEscape(enemy); });
        seeMonsterSubscription_ = _die->onSeeMonster.Subscribe([this] { StayDangerous(); });
    } else {
        // Drops handlers left from an earlier Construct call that did have a _die.
        targetSubscription_.Reset();
        seeMonsterSubscription_.Reset();
    }
    // Constructed after its first frame (a late spawn): the route starts now instead of never.
    if (started_) SetTarget();
}

// If Construct has not run yet, the route is empty and SetTarget does nothing; started_ then tells
// Construct to start the route itself.
void People::OnFirstFrame() {
    started_ = true;
    SetTarget();
}

// The handlers hold a bare pointer to this object, so they are released before it goes away.
void People::OnDestroyed() {
    victorySubscription_.Reset();
    targetSubscription_.Reset();
    seeMonsterSubscription_.Reset();
}

void People::OnFrame() {
    if (!_agent) return;
    Move();
    if (_peopleAnimator) _peopleAnimator->PlayMove(glm::length(_agent->Velocity()));
    if (_agent->IsOnOffMeshLink() && offMeshLinkRoutine == 0)
        offMeshLinkRoutine = StartRoutine(JumpAlongLink());
}

// Danger is handled before arrival, so a hider that has just faced the monster does not first take
// another route point. After victory this returns at once, while OnFrame still plays the movement
// animation and starts link jumps.
void People::Move() {
    if (_isVictory) return;
    if (_isDangerous) {
        FindHidePlace();
        return;
    }
    if (!Arrived()) return;
    if (peopleState == PeopleState::normalState) {
        ChangeTarget();
    } else if (checker == 0) {
        checker = StartRoutine(CheckEnemies());
    }
}

bool People::Arrived() const {
    const float halfHeight = _capsuleCollider ? _capsuleCollider->Height() * 0.5f : 0.0f;
    // The position is the capsule's middle while _target is a ground point. With a height of 2 and
    // a position at y = 1, the feet are at y = 0.
    const glm::vec3 feet = _agent->Transform().Position() - kUp * halfHeight;
    if (glm::distance(feet, _target) <= _eps) return true;
    // A target the agent cannot quite reach (its path ends short of it) counts as reached at the
    // end of the path; otherwise the hider would stand there for good.
    return _pathGiven && !_agent->HasPath() && !_agent->IsOnOffMeshLink();
}

void People::SetTarget() {
    // A dead hider gets no new target, and a retry that is still pending ends its chain here.
    if (_die && _die->IsDie()) return;
    if (retry_ != 0) {
        StopRoutine(retry_);
        retry_ = 0;
    }
    // Heading back to the route re-arms TryEscape for the next sighting.
    isTryEscape = false;
    if (!_agent || _checkPoints.empty()) return;
    _pathGiven = false;
    if (const engine::Ref<engine::Entity>& point = _checkPoints[static_cast<std::size_t>(_counter)]) {
        _target = point->Transform().Position();
        _pathGiven = _agent->SetDestination(_target);
    }
    // No path to this point, or an empty slot with no path left over: RetryTarget moves on to the
    // next point shortly. The delay keeps a route of unreachable points from recursing through
    // ChangeTarget without end.
    if (!_agent->HasPath()) retry_ = StartRoutine(RetryTarget());
}

void People::ChangeTarget() {
    if (++_counter >= static_cast<int>(_checkPoints.size())) _counter = 0;
    SetTarget();
}

engine::Routine People::RetryTarget() {
    co_await engine::WaitSeconds{0.1f};
    // Cleared first, because ChangeTarget calls SetTarget, which would otherwise stop the very
    // routine that is running.
    retry_ = 0;
    ChangeTarget();
}

void People::FindHidePlace() {
    if (!_agent || !_agent->GetEntity().ActiveInHierarchy()) return;
    // The request is consumed even when a place is already chosen, so repeated sightings do not
    // switch places. _placeFinded stays set until CheckEnemies finds the area clear.
    _isDangerous = false;
    if (_placeFinded) return;
    const glm::vec3 from = _agent->Transform().Position();
    const engine::Entity* nearest = nullptr;
    float best = 0;
    for (const engine::Ref<engine::Entity>& place : _hidersPlaces) {
        if (!place) continue;
        const float d = glm::distance(from, place->Transform().Position());
        if (!nearest || d < best) {
            nearest = place.Get();
            best = d;
        }
    }
    // Without any usable hiding place the state stays as it was, and a hider on its route simply
    // carries on.
    if (!nearest) return;
    _target = nearest->Transform().Position();
    _pathGiven = _agent->SetDestination(_target);
    _placeFinded = true;
    peopleState = PeopleState::escapeState;
}

engine::Routine People::CheckEnemies() {
    HandleReset reset{this, &checker};
    co_await engine::WaitSeconds{2.5f};
    while (true) {
        const glm::vec3 at = _agent ? _agent->Transform().Position() : Transform().Position();
        if (!engine::Physics::CheckSphere(at, _safeDistance, _enemiesMask)) {
            _isDangerous = false;
            _placeFinded = false;
            peopleState = PeopleState::normalState;
            // _counter did not change while hiding, so the hider resumes with the route point it
            // had before.
            SetTarget();
            checker = 0;
            co_return;
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

// Sends the hider to a point on the far side from the enemy. peopleState is left alone: on the
// route, arriving there makes Move advance to the next route point, while in escapeState it starts
// the enemy check. Further calls are refused until SetTarget clears isTryEscape, and a pending
// hide request takes precedence.
void People::TryEscape(EnemyBehavior& enemy) {
    if (isTryEscape || isTraversingOffMeshLink || _isDangerous) return;
    engine::Log::Info("TryEscape");
    isTryEscape = true;
    if (!_agent) return;

    const glm::vec3 toEnemy = enemy.Transform().Position() - Transform().Position();
    const float distance = glm::length(toEnemy);
    // Dividing by a near-zero length would give NaN or huge values. When both stand on the same
    // spot the direction is zero, and the search is centred on the hider.
    const glm::vec3 d = distance > 1e-5f ? toEnemy / distance : glm::vec3(0.0f);
    const glm::vec3 dir = -d;
    _target = GetRandomPointOnNavMesh(dir, escapeDistance, enemy.Agent.Get());
    if (_agent->IsOnNavMesh()) _pathGiven = _agent->SetDestination(_target);
}

glm::vec3 People::GetRandomPointOnNavMesh(const glm::vec3& dir, float radius, engine::NavAgent* enemy) {
    const glm::vec3 origin = Transform().Position();
    const int agentType = _agent->AgentTypeId();
    bool found = false;
    glm::vec3 result(0.0f);
    for (int i = 0; i < kEscapeTries; ++i) {
        // The centre of the search moves closer with each try: with escapeDistance 5 it lies 5, 4,
        // 3, 2 and then 1 metre away. The random offset can be as long as radius.
        const glm::vec3 sample = origin + dir * (escapeDistance - static_cast<float>(i)) +
                                 engine::Random::InsideUnitSphere() * radius;
        const auto hit =
            engine::NavMesh::SamplePosition(sample, radius, engine::NavMesh::AllAreas, agentType);
        if (!hit) continue;
        found = true;
        result = hit->position;
        // Good enough at once: a place this hider can reach and the monster cannot.
        const bool ownComplete = CompletePath(_agent.Get(), result);
        const bool enemyComplete = CompletePath(enemy, result);
        if (!enemyComplete && ownComplete) return result;
    }
    // No try met both conditions, so the last mesh point found is used. If no sample hit the mesh
    // at all, the direction is given up.
    return found ? result : SimpleRandomPos();
}

glm::vec3 People::SimpleRandomPos() {
    const glm::vec3 origin = Transform().Position();
    const glm::vec3 sample = origin + engine::Random::InsideUnitSphere() * escapeDistance;
    const auto hit = engine::NavMesh::SamplePosition(sample, escapeDistance, engine::NavMesh::AllAreas,
                                                     _agent->AgentTypeId());
    // Staying put is the last resort when no mesh lies near the sample.
    return hit ? hit->position : origin;
}

glm::vec3 People::SnapToMesh(const glm::vec3& point) const {
    const auto hit = engine::NavMesh::SamplePosition(point, kLinkSnapDistance, engine::NavMesh::AllAreas,
                                                     _agent->AgentTypeId());
    if (hit) return hit->position;
    engine::Log::Warning("Could not find a point on NavMesh near the given position.");
    return point;
}

// Moves the agent by hand from one link end to the other in 51 small steps, then hands control
// back to it. OnFrame has checked _agent before starting this; after each wait it is checked
// again, as the agent may be gone by then.
engine::Routine People::JumpAlongLink() {
    HandleReset reset{this, &offMeshLinkRoutine};
    const engine::OffMeshLinkData link = _agent->CurrentLinkData();
    const glm::vec3 start = SnapToMesh(_agent->Transform().Position());
    const glm::vec3 end = SnapToMesh(link.endPos + kUp * _agent->BaseOffset());
    const float lift = _agent->Height() * 0.5f;
    // This is the curve's control point, not its top. With both ends at height 0 and a peak of 2,
    // the middle of the jump (t = 0.5) is at 2 * 0.5 * 2 + 0.25 * -4 = 1.
    const float peak = std::max(start.y, end.y) + maxHeightOffset;

    if (_peopleAnimator) _peopleAnimator->StartJump(true);
    for (int i = 0; i <= kJumpSteps; ++i) {
        const float t = static_cast<float>(i) / kJumpSteps;
        // A quadratic Bezier curve in height through the peak's control point; straight across.
        glm::vec3 p(start.x + (end.x - start.x) * t,
                    start.y + 2 * t * (peak - start.y) + t * t * (start.y - 2 * peak + end.y),
                    start.z + (end.z - start.z) * t);
        _agent->Transform().SetPosition(p + kUp * lift);
        co_await engine::WaitSeconds{jumpDuration / kJumpSteps};
        if (!_agent) co_return;
    }
    if (_peopleAnimator) {
        _peopleAnimator->StartJump(false);
        _peopleAnimator->Land(true);
    }
    // The landing flag stays up for one frame before it is lowered.
    co_await engine::NextFrame{};
    if (!_agent) co_return;
    if (_peopleAnimator) _peopleAnimator->Land(false);
    _agent->Transform().SetPosition(end);
    if (_agent->IsOnOffMeshLink()) _agent->CompleteOffMeshLink();
    offMeshLinkRoutine = 0;
}
