#pragma once
// The session flow's one session object, spawned by the session's owner. On the peer with its state
// authority it takes the session from no scene to the lobby scene; its owner's start button loads
// the map scene on every peer (LoadMap).
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/session/TickTimer.h"
#include "engine/net/wire/SessionInfo.h"
#include "game/sessionflow/SceneReference.h"

class App;

class Session : public engine::NetworkBehaviour {
public:
    engine::Networked<engine::TickTimer> PostLoadCountDown{this};

    // A player's report that it has loaded. The report counts for its true sender: the player
    // it names is kept for the peers that speak it, and not believed.
    engine::Rpc<engine::PlayerRef> RPC_FinishedLoading{
        this, engine::RpcSources::All, engine::RpcTargets::StateAuthority, &Session::FinishedLoading};

    SceneReference lobbyScene;
    SceneReference mapScene;

    const engine::SessionInfo& Info() const;

    // The owner's start: every player's record says it has not loaded, the loading screen goes up
    // on every peer and the map scene loads everywhere. Refused (logged) on any other peer.
    bool LoadMap();

    // Whether `player` reported its load to this peer (the state authority).
    bool HasReportedLoading(engine::PlayerRef player) const { return finishedLoading_.count(player) != 0; }

    void OnSpawned() override;

private:
    void FinishedLoading(engine::PlayerRef player, const engine::RpcInfo& info);
    engine::Routine LoadLobby();

    engine::Ref<App> _app;
    std::set<engine::PlayerRef> finishedLoading_;
};
