#pragma once
// The AI monster of a hider-side level: a nav agent driven by six states (wait, patrol, check a
// sound, chase, attack, stand still once the keys are found) and by two senses. Constructed by the
// level's EnemySpawner; every frame the sight searches first, then the active state runs.
//
// Events switch the state whatever it is: a sighting starts a chase (also from Attack, Empty and
// Chase itself); a sound is followed unless the monster chases or attacks; an invisibility boost
// ends a chase; a full key counter stops the monster. Listeners are removed when it is destroyed.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavAgent.h"
#include "game/game/PointList.h"
#include "game/monster/BaseBehavior.h"
#include "game/monster/BehaviorType.h"
#include "game/monster/BotAnimator.h"
#include "game/monster/EnemyData.h"
#include "game/monster/EnemyHearing.h"
#include "game/monster/EnemyVision.h"

class BaseDie;
class Booster;
class Counter;
struct Configs;

class EnemyBehavior : public engine::Component {
public:
    EnemyBehavior();
    ~EnemyBehavior() override;

    // ---- set by the template ----
    engine::Ref<engine::Entity> visionPoint;  // the eye: start of the sight line
    engine::Ref<engine::Entity> stepPoint;    // the feet: arrival at a point is measured from here

    // ---- set by Construct ----
    std::shared_ptr<::EnemyData> EnemyData;
    engine::Ref<engine::NavAgent> Agent;
    std::unique_ptr<EnemyVision> Vision;     // none without sight
    std::unique_ptr<EnemyHearing> Hearing;   // none without hearing
    engine::Ref<::BotAnimator> BotAnimator;  // may be absent: animation calls are then skipped

    // Raised when the monster goes; the senses stop listening on it.
    engine::Event<> OnClear;

    // Takes the settings, the route (empty: the monster's own spot), the key counter and the level's
    // hider list (kept, not copied), creates the senses and states and starts waiting where it stands.
    // Without a nav agent on its object the monster is left unconstructed, with an error logged.
    void Construct(std::shared_ptr<::EnemyData> enemyData, const PointList& patrolPoints,
                   std::shared_ptr<Counter> keyCounter, std::shared_ptr<HiderList> players);
    bool IsConstructed() const { return active_ >= 0; }

    // Makes the first state of that type active and enters it; the state left gets no call.
    void ChangeBehavior(BehaviorType behavior, glm::vec3 target, engine::Ref<BaseDie> baseDie);
    BehaviorType ActiveBehavior() const;
    BaseBehavior* GetBehavior(BehaviorType type) const;

    // Moves on to the next patrol point (wrapping round) and gives its position. A point that has
    // gone gives the monster's own position, so the monster stays where it is.
    glm::vec3 UpdatePatrolIndex();
    int PatrolCounter() const { return _patrolCounter; }
    const PointList& PatrolPoints() const { return _patrolPoints; }

    void SeePlayer(BaseDie& die);
    void CheckSound(glm::vec3 target);
    void LostPlayer(float value, Booster& booster);
    void Fail();
    void HidePlayer();

    // The walking speed of every moving state.
    float MonsterSpeed() const;
    // Where arrival is measured from: the feet, or the monster's own position without them.
    glm::vec3 StepPosition() const;
    void PlayMove(float speed);
    void PlayIdle();
    void PlayAttack();

    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();

    std::vector<BehaviorEntity> _behavior;
    int active_ = -1;  // index into _behavior of the state in force; -1 before Construct
    PointList _patrolPoints;
    int _patrolCounter = 0;
    std::shared_ptr<Counter> _keyCounter;
    std::shared_ptr<Configs> configs_;
    glm::vec3 _startPosition{0.0f};
    glm::quat _startRotation{1, 0, 0, 0};
    engine::SubscriptionId failId_ = 0;
    engine::SubscriptionId lostPlayerId_ = 0;
};
