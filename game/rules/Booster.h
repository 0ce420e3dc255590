#pragma once
// A booster pick-up. Touched by the player's character it hides its visible part, starts its
// effect and counts it down on scaled time, announcing start, every frame of the countdown and end
// on three static events shared by the whole game (one set per world, so games side by side in
// one process do not hear each other's boosters). Listeners tell boosters apart by boosterType
// (or by the booster itself) and subscribe with an owner or keep the Subscription, so a destroyed
// listener is never called.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Routine.h"
#include "game/rules/BoostConfigData.h"
#include "game/rules/BoostType.h"

class Booster : public engine::Component {
public:
    BoostType boosterType = BoostType::Speed;
    float boostValue = 0.0f;
    float boostTime = 0.0f;
    // The part hidden on pick-up. When it is the booster's own entity (or holds it), the booster
    // stays active so its countdown runs: its own colliders are disabled and its children hidden.
    engine::Ref<engine::Entity> boosterObject;
    engine::BoundEvent<> onTakeBooster;

    // (value, booster): the effect starts.
    static inline engine::PerWorld<engine::Event<float, Booster&>> onApplyBoost;
    // (booster): the effect ends. Not raised when a running booster is destroyed.
    static inline engine::PerWorld<engine::Event<Booster&>> onStopApplyBoost;
    // (remaining, total, booster): one frame of the countdown.
    static inline engine::PerWorld<engine::Event<float, float, Booster&>> onBoostTimer;

    void Construct(const BoostConfigData& data);
    // Announces the effect and (re)starts the countdown; a countdown already running is dropped
    // without a stop event, so a restart ends with one stop event.
    void ApplyBooster();
    // Stops the countdown and raises the stop event.
    void ResetBooster();

    bool IsRunning() const { return timerCor_ != 0; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDeactivate() override;

private:
    engine::Routine Countdown();
    void HideTaken();
    engine::RoutineHandle timerCor_ = 0;
    bool countdownStarting_ = false;
    bool countdownEnded_ = false;
};
