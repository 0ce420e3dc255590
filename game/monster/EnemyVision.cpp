/*
 * Runs the AI monster's sight over the shared hider list. For each live hider, Search asks
 * HitPlayer for a cone-and-line test, lets CheckFacing tell the hider when it faces the monster,
 * and asks CanReach for a path to whoever the line hit. The first hit that passes ends the walk
 * and raises the sighting events, so list order decides between several visible hiders.
 */
#include "game/monster/EnemyVision.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Profiler.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/monster/EnemyBehavior.h"
#include "game/rules/BaseDie.h"

EnemyVision::EnemyVision(EnemyBehavior& enemyBehavior, std::shared_ptr<SimpleVision> vision,
                         std::shared_ptr<HiderList> players)
    : _vision(std::move(vision)), _enemyBehavior(enemyBehavior), _players(std::move(players)) {
    if (!_players) _players = std::make_shared<HiderList>();
}

void EnemyVision::Search() {
    engine::ProfileScope profile("senses");
    const glm::vec3 eye = _enemyBehavior.visionPoint ? _enemyBehavior.visionPoint->Transform().Position()
                                                     : _enemyBehavior.Transform().Position();
    // By index, re-reading the size: a handler that breaks the rule and changes the list cannot
    // leave the walk on freed memory.
    for (std::size_t i = 0; i < _players->size(); ++i) {
        engine::Ref<BaseDie> examined = (*_players)[i];
        if (!examined) continue;
        BaseDie* seen = HitPlayer(eye, *examined);
        // Runs whether or not the monster saw this hider, so a hider can notice a monster that is
        // looking away.
        if (examined) CheckFacing(*examined);
        engine::Ref<BaseDie> seenRef = seen;
        // The path is calculated only for a hider the line test returned. One who is seen but
        // unreachable does not end the walk; the next hider is examined.
        if (seenRef && CanReach(*seenRef)) {
            OnSawPlayer.Raise(*seenRef);
            if (examined) examined->onTarget.Raise(_enemyBehavior);
            return;
        }
    }
}

// Distance and angle are measured from the monster's own position, while the sight line starts at
// the eye. The angle used lands in _angle, so WorkingAngle reports the last hider examined.
BaseDie* EnemyVision::HitPlayer(const glm::vec3& eye, BaseDie& die) {
    const engine::Transform& self = _enemyBehavior.Transform();
    Sight::Cone cone;
    cone.origin = self.Position();
    cone.forward = self.Forward();
    cone.eye = eye;
    cone.angle = _vision->angle;
    cone.distance = _vision->distance;
    cone.criticalDistance = _vision->criticalDistance;
    cone.mask = _vision->mask;
    cone.height = _height;
    return Sight::Test(cone, die.Transform().Position(), _angle);
}

void EnemyVision::CheckFacing(BaseDie& die) {
    const engine::Transform& hider = die.Transform();
    const glm::vec3 toMonster = _enemyBehavior.Transform().Position() - hider.Position();
    // The negated less-than also turns away a NaN angle. At exactly 90 degrees the hider does not
    // count as facing.
    if (!(engine::Math::Angle(hider.Forward(), toMonster) < FacingAngle)) return;
    if (glm::dot(toMonster, toMonster) < 1e-12f) return;  // no direction to cast along
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(hider.Position() + glm::vec3(0, FacingHeight, 0), toMonster, hit)) return;
    // A wall or another entity hit before the monster keeps the hider from being told.
    if (hit.entity == &_enemyBehavior.GetEntity()) die.onSeeMonster.Raise();
}

// A partial path counts as unreachable, and without an agent no hider can be reported.
bool EnemyVision::CanReach(BaseDie& die) {
    if (!_enemyBehavior.Agent) return false;
    engine::NavMeshPath path;
    return _enemyBehavior.Agent->CalculatePath(die.Transform().Position(), path) &&
           path.Status() == engine::NavMeshPathStatus::Complete;
}
