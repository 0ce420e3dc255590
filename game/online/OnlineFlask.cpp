/*
 * A touch travels from the listener through HandleTriggerEnter to RPC_Take, whose arrival runs
 * Take. Each of these steps first checks taken_, this peer's own latch.
 */
#include "game/online/OnlineFlask.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"

void OnlineFlask::Construct() {
    if (taken_) return;
    listener_.Listen(
        _trigger, *this, [this](engine::PlayerRef p) { HandleTriggerEnter(p); }, "OnlineFlask");
}

void OnlineFlask::HandleTriggerEnter(engine::PlayerRef playerRef) {
    if (taken_ || !HasStateAuthority()) return;
    RPC_Take(playerRef, Object());
}

void OnlineFlask::Take(engine::PlayerRef playerRef, engine::NetworkObject* refObj) {
    if (taken_) return;
    // Latched before the events are raised, so a handler that leads back into Take finds the flask
    // already gone and returns.
    taken_ = true;
    listener_.Stop();
    // The call names this flask; whatever else a sender put there is not taken as its object.
    if (refObj != Object())
        engine::Log::Warning("OnlineFlask: a take named another object; this flask is meant");
    onTakeFlask->Raise(playerRef, Object());
    OnTake.Invoke();
}

void OnlineFlask::OnStateAuthorityChanged() {
    if (HasStateAuthority()) Construct();
}

void OnlineFlask::OnDestroyed() { listener_.Stop(); }
