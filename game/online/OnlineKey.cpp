/*
 * Turns a trigger contact into one networked pick-up. Construct starts the listener, a contact on
 * the state authority sends Rpc_PickUp, and PickUp marks the key taken and raises the events. All
 * three steps check taken_, so late contacts and repeated calls fall through.
 */
#include "game/online/OnlineKey.h"

#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"

void OnlineKey::Construct() {
    if (taken_) return;
    listener_.Listen(
        _trigger, *this, [this](engine::PlayerRef p) { HandleTriggerEnter(p); }, "OnlineKey");
}

void OnlineKey::Construct(std::shared_ptr<Counter>) { Construct(); }

void OnlineKey::HandleTriggerEnter(engine::PlayerRef playerRef) {
    // Two colliders in one physics step may report; the first call has taken the key already.
    if (taken_ || !HasStateAuthority()) return;
    Rpc_PickUp(playerRef);
}

void OnlineKey::PickUp(engine::PlayerRef playerRef) {
    if (taken_) return;
    // Set before the events are raised, so a handler that leads back here finds the key taken.
    taken_ = true;
    listener_.Stop();
    if (EntryPoint* root = EntryPoint::Instance())
        if (AudioPooler* audio = root->AudioPooler()) audio->PlaySound(SoundType::TakeCoin);
    OnKeyFound.Invoke();
    onTakeKey->Raise(playerRef);
}

void OnlineKey::OnStateAuthorityChanged() {
    if (HasStateAuthority()) Construct();
}

void OnlineKey::OnDestroyed() { listener_.Stop(); }
