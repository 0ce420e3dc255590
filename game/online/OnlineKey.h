#pragma once
// A networked key of the match, spawned by the master client. Only the key's state authority
// listens to its trigger; on a contact it sends Rpc_PickUp, which every peer runs: the pick-up
// sound, OnKeyFound (the template takes the key out of play there), then onTakeKey with the taker.
//
// A key is taken once: the call is accepted only from the key's state authority, and every peer
// runs it for the first call only, so no peer counts a key twice. The trigger gets one listener,
// however often the key's authority changes hands (it moves to the new master client when the
// old one leaves, so the keys stay in play).
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"
#include "game/online/OnlineTrigger.h"
#include "game/online/PickUpListener.h"

class Counter;

class OnlineKey : public engine::NetworkBehaviour {
public:
    // (the taker): once per taken key, on every peer.
    static inline engine::PerWorld<engine::Event<engine::PlayerRef>> onTakeKey;

    engine::Ref<OnlineTrigger> _trigger;  // set in the template
    engine::BoundEvent<> OnKeyFound;

    engine::Rpc<engine::PlayerRef> Rpc_PickUp{this, engine::RpcSources::StateAuthority,
                                              engine::RpcTargets::All, &OnlineKey::PickUp};

    // Listens to the trigger (once). The counter of the second form is not used.
    void Construct();
    void Construct(std::shared_ptr<Counter> keyCounter);
    void HandleTriggerEnter(engine::PlayerRef playerRef);

    bool IsTaken() const { return taken_; }
    bool IsListening() const { return listener_.Listening(); }

    void OnStateAuthorityChanged() override;
    void OnDestroyed() override;

private:
    void PickUp(engine::PlayerRef playerRef);

    PickUpListener<OnlineTrigger> listener_;
    bool taken_ = false;
};
