#pragma once
// A hider avatar's caught state and the remote call that reports a catch. The call is taken only
// from the peer of the monster's owner or of the caught hider itself, and only when it names this
// avatar's own player: any other sender is outside input and is refused (logged). Every accepted
// call plays the catch sound and, but on the caught player's own peer, shows the caught name; the
// catch itself (the caught state, onCatchPlayer, OnDie) happens once per avatar.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/PerWorld.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"

class OnlineConfigurationPlayer;

class OnlinePlayerDie : public engine::NetworkBehaviour {
public:
    // (the caught player): once per caught avatar, on every peer.
    static inline engine::PerWorld<engine::Event<engine::PlayerRef>> onCatchPlayer;
    // (the caught player's name): every accepted catch call on every peer but the caught player's;
    // the match HUD shows it.
    static inline engine::PerWorld<engine::Event<const std::string&>> onShowCatchedPlayer;

    engine::BoundEvent<> OnDie;
    engine::Ref<OnlineConfigurationPlayer> _onlineConfigurationPlayer;

    engine::Rpc<engine::PlayerRef> RPC_PlayerDie{this, engine::RpcSources::All, engine::RpcTargets::All,
                                                 &OnlinePlayerDie::PlayerDie};

    bool IsDie() const { return _isDie; }
    void Die();

    // Whether `source` may report this avatar caught: the monster's owner or the hider's own peer.
    bool MayReport(engine::PlayerRef source) const;

private:
    void PlayerDie(engine::PlayerRef playerRef, const engine::RpcInfo& info);
    bool _isDie = false;
};
