#include "game/rules/Booster.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioPooler.h"
#include "game/audio/SoundType.h"
#include "game/core/EntryPoint.h"
#include "game/game/Layers.h"

void Booster::Construct(const BoostConfigData& data) {
    boosterType = data.boostType;
    boostValue = data.boostValue;
    boostTime = data.boostTime;
}

void Booster::OnTriggerEnter(engine::Collider& other) {
    // Only the player's character takes boosters; computer hiders and monsters pass through.
    if (!other.GetEntity().CompareTag(Tags::Player)) return;
    HideTaken();
    ApplyBooster();
}

void Booster::HideTaken() {
    engine::Entity* part = boosterObject.Get();
    if (!part) return;
    bool holdsSelf = false;
    for (const engine::Transform* t = &Transform(); t; t = t->Parent())
        if (&t->GetEntity() == part) holdsSelf = true;
    if (!holdsSelf) {
        part->SetActive(false);
        return;
    }
    for (engine::Collider* c : GetEntity().GetComponents<engine::Collider>()) c->SetEnabled(false);
    for (engine::Transform* child : Transform().Children()) child->GetEntity().SetActive(false);
}

void Booster::ApplyBooster() {
    engine::Log::Info("Booster Activated" + std::string(BoostTypeName(boosterType)));
    onApplyBoost->Raise(boostValue, *this);
    if (auto* root = EntryPoint::Instance())
        if (auto* pooler = root->AudioPooler()) pooler->PlaySound(SoundType::TakeCoin);
    onTakeBooster.Invoke();
    if (timerCor_ != 0) {
        StopRoutine(timerCor_);
        timerCor_ = 0;
    }
    if (!IsActiveAndEnabled()) {
        // A routine cannot run on an inactive booster: end the effect now rather than never.
        ResetBooster();
        return;
    }
    // The routine's first step runs inside StartRoutine and may end it at once (a time of 0 or
    // less), so the handle is kept only while the countdown is still running.
    countdownStarting_ = true;
    countdownEnded_ = false;
    const auto handle = StartRoutine(Countdown());
    countdownStarting_ = false;
    if (!countdownEnded_) timerCor_ = handle;
}

void Booster::ResetBooster() {
    if (timerCor_ != 0) {
        StopRoutine(timerCor_);
        timerCor_ = 0;
    }
    onStopApplyBoost->Raise(*this);
}

engine::Routine Booster::Countdown() {
    float remaining = boostTime;
    while (true) {
        if (!(remaining > 0.0f)) {
            if (countdownStarting_) countdownEnded_ = true;
            timerCor_ = 0;  // this routine is ending by itself: nothing left to stop
            onStopApplyBoost->Raise(*this);
            co_return;
        }
        remaining -= engine::Time::DeltaTime();
        onBoostTimer->Raise(remaining, boostTime, *this);
        co_await engine::NextFrame{};
    }
}

void Booster::OnDeactivate() {
    // Routines stop with the entity; a destroyed or deactivated booster ends without a stop event.
    timerCor_ = 0;
}
