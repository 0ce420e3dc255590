/*
 * Listens to the key's trigger and lets the first entry through to the shared counter, the sound
 * and the two events, in that order.
 */
#include "game/level/Key.h"

#include "engine/core/Log.h"
#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"
#include "game/rules/Counter.h"
#include "game/rules/Trigger.h"

void Key::Construct(std::shared_ptr<Counter> keyCounter) {
    _keyCounter = std::move(keyCounter);
    // Uses the remembered trigger, since _trigger may have been changed since the last Construct;
    // this keeps a single listener.
    if (auto* old = listened_.Get()) old->OnEnterAction.Remove(listener_);
    listened_ = _trigger;
    auto* trigger = _trigger.Get();
    if (!trigger) {
        engine::Log::Error("Key: no trigger is set; this key cannot be found");
        return;
    }
    listener_ = trigger->OnEnterAction.Add(*this, [this](bool isPlayer) { PickUp(isPlayer); });
}

void Key::PickUp(bool isPlayer) {
    if (found_) return;
    // Set before anything is notified, so an entry reported from within a listener cannot count
    // the key again.
    found_ = true;
    if (_keyCounter) _keyCounter->AddCounter(isPlayer);
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* audio = root->AudioPooler()) audio->PlaySound(SoundType::TakeCoin);
    // Both events come after the counter call, so their listeners run once the key has been handed
    // to the counter.
    OnKeyFound.Invoke();
    OnFound.Raise(*this);
}
