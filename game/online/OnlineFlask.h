#pragma once
// A networked flask of the match, the same shape as OnlineKey: only its state authority listens to
// its trigger and sends RPC_Take, which every peer runs once: onTakeFlask with the taker and the
// flask's own network object, then OnTake (the template takes the flask out of play there). No
// sound here: the match statistics play it for the taker.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"
#include "game/online/OnlineFlaskTrigger.h"
#include "game/online/PickUpListener.h"

namespace engine {
class NetworkObject;
}  // namespace engine

class OnlineFlask : public engine::NetworkBehaviour {
public:
    // (the taker, the flask's network object): once per taken flask, on every peer.
    static inline engine::PerWorld<engine::Event<engine::PlayerRef, engine::NetworkObject*>> onTakeFlask;

    engine::Ref<OnlineFlaskTrigger> _trigger;  // set in the template
    engine::BoundEvent<> OnTake;

    engine::Rpc<engine::PlayerRef, engine::NetworkObject*> RPC_Take{
        this, engine::RpcSources::StateAuthority, engine::RpcTargets::All, &OnlineFlask::Take};

    // Listens to the trigger (once).
    void Construct();
    void HandleTriggerEnter(engine::PlayerRef playerRef);

    bool IsTaken() const { return taken_; }
    bool IsListening() const { return listener_.Listening(); }

    void OnStateAuthorityChanged() override;
    void OnDestroyed() override;

private:
    void Take(engine::PlayerRef playerRef, engine::NetworkObject* refObj);

    PickUpListener<OnlineFlaskTrigger> listener_;
    bool taken_ = false;
};
