/*
 * Wires the monster together and moves it between states. Construct builds the senses before the
 * states, since Chase subscribes to the sight as it is created, and then enters Wait. From then on
 * OnFrame runs the active state, while sightings, sounds, the key counter and boosts arrive as
 * callbacks; states and callbacks alike switch through ChangeBehavior. The index active_ ties this
 * together: a negative value marks the monster as unconstructed, and ChangeBehavior and OnFrame
 * then do nothing.
 */
#include "game/monster/EnemyBehavior.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/Configs.h"
#include "game/core/EntryPoint.h"
#include "game/monster/EnemyStates.h"
#include "game/rules/BaseDie.h"
#include "game/rules/Booster.h"
#include "game/rules/Counter.h"

EnemyBehavior::EnemyBehavior() = default;
EnemyBehavior::~EnemyBehavior() = default;

void EnemyBehavior::Construct(std::shared_ptr<::EnemyData> enemyData, const PointList& patrolPoints,
                              std::shared_ptr<Counter> keyCounter, std::shared_ptr<HiderList> players) {
    // This has to run before _keyCounter is replaced further down, because failId_ belongs to the
    // old counter.
    if (IsConstructed()) Unsubscribe();  // constructed again: the old listeners go first
    // Null settings become defaults, so the states can read _enemyData without checking it.
    EnemyData = enemyData ? std::move(enemyData) : std::make_shared<::EnemyData>();
    Agent = GetEntity().GetComponent<engine::NavAgent>();
    if (!Agent) {
        engine::Log::Error(
            engine::Str("EnemyBehavior on '", Name(), "' has no NavAgent; the monster stays idle."));
        // This also covers a repeated Construct: IsConstructed turns false, so frames and events
        // no longer reach the earlier states.
        active_ = -1;
        return;
    }
    EntryPoint* root = EntryPoint::Instance();
    configs_ = root ? root->_configs : nullptr;
    // Without an entry point or its configs, a default Configs supplies the monster speed.
    if (!configs_) configs_ = std::make_shared<Configs>();
    Agent->SetAngularSpeed(EnemyData->rotationSpeed);
    Agent->SetSpeed(MonsterSpeed());
    BotAnimator = GetEntity().GetComponent<::BotAnimator>();
    if (_startPosition == glm::vec3(0.0f)) {
        _startPosition = Transform().Position();
        _startRotation = Transform().Rotation();
    }

    Vision.reset();
    Hearing.reset();
    // Callbacks left from an earlier Construct would call Clear through Vision or Hearing even
    // where the new settings leave those null.
    OnClear.Clear();
    if (!players) players = std::make_shared<HiderList>();
    if (EnemyData->visionType == VisionType::SimpleVision) {
        // The type and the class of the parameters must agree; null or another kind fails the cast
        // and leaves Vision empty.
        auto simple = std::dynamic_pointer_cast<SimpleVision>(EnemyData->visionParameters);
        if (simple) {
            Vision = std::make_unique<EnemyVision>(*this, simple, players);
            Vision->OnSawPlayer.Add([this](BaseDie& die) { SeePlayer(die); });
            OnClear.Add([this] { Vision->Clear(); });
        } else {
            engine::Log::Warning(
                engine::Str("EnemyData of '", Name(),
                            "' asks for sight without sight parameters; the monster is blind."));
        }
    }
    if (EnemyData->hearingType == HearingType::SimpleHearing) {
        auto simple = std::dynamic_pointer_cast<SimpleHearing>(EnemyData->hearingParameters);
        if (simple) {
            Hearing = std::make_unique<EnemyHearing>(*this, simple, root ? root->AudioPooler() : nullptr);
            Hearing->OnHeardSound.Add([this](glm::vec3 p) { CheckSound(p); });
            OnClear.Add([this] { Hearing->Clear(); });
        } else {
            engine::Log::Warning(
                engine::Str("EnemyData of '", Name(),
                            "' asks for hearing without hearing parameters; the monster is deaf."));
        }
    }

    _behavior.clear();
    // The order counts: active_ is set to 1 below, which must be the index of Wait.
    _behavior.emplace_back(BehaviorType::Empty, std::make_unique<EnemyStates::EmptyState>(*this, EnemyData));
    _behavior.emplace_back(BehaviorType::Wait, std::make_unique<EnemyStates::Wait>(*this, EnemyData));
    _behavior.emplace_back(BehaviorType::Patrol, std::make_unique<EnemyStates::Patrol>(*this, EnemyData));
    _behavior.emplace_back(BehaviorType::CheckSound,
                           std::make_unique<EnemyStates::CheckSound>(*this, EnemyData));
    _behavior.emplace_back(BehaviorType::Chase, std::make_unique<EnemyStates::Chase>(*this, EnemyData));
    _behavior.emplace_back(BehaviorType::Attack,
                           std::make_unique<EnemyStates::AttackStrategy>(*this, EnemyData));

    _patrolPoints = patrolPoints;
    // With no route, the monster's own object is the single point, so each patrol step leads to
    // where it already stands.
    if (_patrolPoints.empty()) _patrolPoints.emplace_back(&GetEntity());
    _patrolCounter = 0;

    // Makes IsConstructed true, without which ChangeBehavior would return before entering Wait.
    active_ = 1;  // Wait; entered just below
    ChangeBehavior(BehaviorType::Wait, Transform().Position(), nullptr);

    _keyCounter = std::move(keyCounter);
    if (_keyCounter) failId_ = _keyCounter->OnMax.Add(*this, [this] { Fail(); });
    lostPlayerId_ = Booster::onApplyBoost->Add(
        *this, [this](float value, Booster& booster) { LostPlayer(value, booster); });
}

void EnemyBehavior::ChangeBehavior(BehaviorType behavior, glm::vec3 target, engine::Ref<BaseDie> baseDie) {
    if (!IsConstructed() || !Agent) return;
    for (std::size_t i = 0; i < _behavior.size(); ++i) {
        if (_behavior[i].BType != behavior) continue;
        // Set before Enter, so ActiveBehavior already names the new state while Enter runs.
        active_ = static_cast<int>(i);
        _behavior[i].Behavior->Enter(target, std::move(baseDie));
        return;
    }
}

BehaviorType EnemyBehavior::ActiveBehavior() const {
    return IsConstructed() ? _behavior[active_].BType : BehaviorType::Wait;
}

BaseBehavior* EnemyBehavior::GetBehavior(BehaviorType type) const {
    for (const auto& entity : _behavior)
        if (entity.BType == type) return entity.Behavior.get();
    return nullptr;
}

glm::vec3 EnemyBehavior::UpdatePatrolIndex() {
    const int count = static_cast<int>(_patrolPoints.size());
    if (count == 0) return Transform().Position();
    // With three points the counter runs 1, 2, 0, so the first patrol heads for the second point
    // of the route.
    _patrolCounter = (_patrolCounter + 1) % count;
    const engine::Ref<engine::Entity>& point = _patrolPoints[_patrolCounter];
    return point ? point->Transform().Position() : Transform().Position();
}

void EnemyBehavior::SeePlayer(BaseDie& die) {
    // The hider itself is handed over because Chase follows it frame by frame and ignores the
    // position given here.
    ChangeBehavior(BehaviorType::Chase, die.Transform().Position(), &die);
}

void EnemyBehavior::CheckSound(glm::vec3 target) {
    const BehaviorType active = ActiveBehavior();
    if (active == BehaviorType::Chase || active == BehaviorType::Attack) return;
    ChangeBehavior(BehaviorType::CheckSound, target, nullptr);
}

void EnemyBehavior::LostPlayer(float, Booster& booster) {
    // Other boosts are ignored, and an attack already under way is not broken off.
    if (booster.boosterType == BoostType::Invisible && ActiveBehavior() == BehaviorType::Chase)
        ChangeBehavior(BehaviorType::Wait, Transform().Position(), nullptr);
}

void EnemyBehavior::Fail() { ChangeBehavior(BehaviorType::Empty, Transform().Position(), nullptr); }

void EnemyBehavior::HidePlayer() {
    if (ActiveBehavior() == BehaviorType::Chase)
        ChangeBehavior(BehaviorType::Wait, Transform().Position(), nullptr);
}

float EnemyBehavior::MonsterSpeed() const {
    // Until Construct has set configs_, the default speed is the answer.
    return configs_ ? configs_->monsterSpeed : Configs{}.monsterSpeed;
}

glm::vec3 EnemyBehavior::StepPosition() const {
    return stepPoint ? stepPoint->Transform().Position() : Transform().Position();
}

void EnemyBehavior::PlayMove(float speed) {
    if (BotAnimator) BotAnimator->PlayMove(speed);
}
void EnemyBehavior::PlayIdle() {
    if (BotAnimator) BotAnimator->PlayIdle();
}
void EnemyBehavior::PlayAttack() {
    if (BotAnimator) BotAnimator->PlayAttack();
}

void EnemyBehavior::OnFrame() {
    if (!IsConstructed() || !Agent) return;
    // Search can raise OnSawPlayer and so switch to Chase; active_ is read only afterwards, and
    // the new state executes in this same frame.
    if (Vision) Vision->Search();
    if (IsConstructed()) _behavior[active_].Behavior->Execute();
}

void EnemyBehavior::Unsubscribe() {
    if (_keyCounter && failId_) _keyCounter->OnMax.Remove(failId_);
    if (lostPlayerId_) Booster::onApplyBoost->Remove(lostPlayerId_);
    // Zeroed ids keep a later call from removing the same listeners again.
    failId_ = lostPlayerId_ = 0;
    // Runs the Clear calls that Construct registered, which is how the hearing leaves the pooler's
    // event.
    OnClear.Raise();
}

void EnemyBehavior::OnDestroyed() {
    if (IsConstructed()) Unsubscribe();
}
