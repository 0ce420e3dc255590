#pragma once
// A platform that travels its waypoints in list order at `_speed` and waits `_delay` seconds at
// each (game time), starting towards waypoint 0. Waypoints that move are followed where they are.
// Without waypoints (or with the current one gone) it stands still, with a warning.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/mechanics/Obstacle.h"

class MovingPlatform : public Obstacle {
public:
    static constexpr float ArriveDistance = 0.1f;

    std::vector<engine::Ref<engine::Entity>> _waypoints;
    float _speed = 1.0f;  // metres per second
    float _delay = 1.0f;  // seconds at each waypoint

    int CurrentWaypointIndex() const { return _currentWaypointIndex; }
    bool IsMoving() const { return _isMoving; }

    void OnFirstFrame() override;

protected:
    void Move() override;

private:
    engine::Routine Wait();
    void Warn(const char* what);

    engine::Ref<engine::Entity> _currentWaypoint;
    int _currentWaypointIndex = 0;
    bool _isMoving = true;
    bool _isChanged = false;
    bool warned_ = false;
};
