/*
 * Move steps towards the current waypoint until it arrives, then halts and starts Wait, which
 * picks the next waypoint and lets movement resume. The two share _isMoving and _isChanged, so one
 * arrival starts one wait.
 */
#include "game/mechanics/MovingPlatform.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void MovingPlatform::OnFirstFrame() {
    if (!_waypoints.empty()) _currentWaypoint = _waypoints[0];
}

// Move can hit the same problem every frame, so only the first warning is logged.
void MovingPlatform::Warn(const char* what) {
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("MovingPlatform: " + Name() + " " + what + "; it stands still");
}

void MovingPlatform::Move() {
    if (!_isMoving) return;
    engine::Entity* target = _currentWaypoint.Get();
    if (!target) {
        Warn(_waypoints.empty() ? "has no waypoints" : "lost its current waypoint");
        return;
    }
    engine::Transform& self = Transform();
    const glm::vec3 goal = target->Transform().Position();
    const glm::vec3 here = self.Position();
    const glm::vec3 toGoal = goal - here;
    const float distance = glm::length(toGoal);
    const float step = _speed * engine::Time::DeltaTime();
    // Landing on the goal when the step would reach it prevents overshoot: 0.05 left with a step
    // of 0.1 ends exactly there. The zero check keeps the division away from distance 0.
    self.SetPosition(distance <= step || distance <= 0.0f ? goal : here + toGoal / distance * step);
    if (glm::distance(self.Position(), goal) <= ArriveDistance && !_isChanged) {
        _isMoving = false;
        _isChanged = true;
        StartRoutine(Wait());
    }
}

engine::Routine MovingPlatform::Wait() {
    co_await engine::WaitSeconds{_delay};
    if (!_waypoints.empty()) {
        // With three waypoints the index runs 0, 1, 2, 0.
        _currentWaypointIndex = (_currentWaypointIndex + 1) % static_cast<int>(_waypoints.size());
        _currentWaypoint = _waypoints[_currentWaypointIndex];
    }
    _isMoving = true;
    _isChanged = false;
}
