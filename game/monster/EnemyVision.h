#pragma once
// The AI monster's sight, created and owned by its EnemyBehavior. Every frame Search looks along the
// shared hider list for the first hider in the cone, in range, on a clear line and reachable by a
// complete path, and reports it; each hider it examines is also told when it faces the monster.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "game/game/PointList.h"
#include "game/monster/Sight.h"
#include "game/monster/Vision.h"

class BaseDie;
class EnemyBehavior;

class EnemyVision {
public:
    static constexpr float FacingAngle = 90.0f;  // a hider faces the monster when it looks less off than this
    static constexpr float FacingHeight = 2.0f;  // the facing ray runs this far above the hider's position

    EnemyVision(EnemyBehavior& enemyBehavior, std::shared_ptr<SimpleVision> vision,
                std::shared_ptr<HiderList> players);

    engine::Event<BaseDie&> OnSawPlayer;

    // One frame's search; at most one sighting, and hiders after it are not examined.
    void Search();
    void Clear() {}  // nothing of the sight is drawn while playing, so nothing to take down

    std::uint32_t WorkingAngle() const { return _angle; }
    const SimpleVision& Parameters() const { return *_vision; }

private:
    BaseDie* HitPlayer(const glm::vec3& eye, BaseDie& die);
    void CheckFacing(BaseDie& die);
    bool CanReach(BaseDie& die);

    std::shared_ptr<SimpleVision> _vision;
    EnemyBehavior& _enemyBehavior;  // the owner, which outlives its vision
    std::shared_ptr<HiderList> _players;
    std::uint32_t _angle = 0;
    float _height = 0.5f;
};
