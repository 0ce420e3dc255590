/*
 * Declares the networked fields and remote calls through which peers share a player's name, ready
 * flag and load state. Ready and name requests go from the input authority to the state authority,
 * which writes the field; the loading calls go to every peer and act on its own App.
 */
#pragma once
// The session flow's record of one player, spawned by that player with itself as input authority
// and registered as its player object.
#include "engine/core/Object.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkString.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/ui/Color.h"

class App;

class SPlayer : public engine::NetworkBehaviour {
public:
    engine::Networked<engine::NetworkString<32>> Name{this};
    engine::Networked<engine::Color> Color{this};  // written by nothing
    engine::Networked<bool> Ready{this};
    // Session::LoadMap() clears this before a map load, and the session sets it when the player's
    // report arrives.
    engine::Networked<bool> DoneLoading{this};

    engine::Rpc<> RPC_asdas{this, engine::RpcSources::All, engine::RpcTargets::All, &SPlayer::Asdas};
    engine::Rpc<bool> RPC_SetIsReady{this, engine::RpcSources::InputAuthority,
                                     engine::RpcTargets::StateAuthority, &SPlayer::SetIsReady};
    engine::Rpc<engine::NetworkString<32>> RPC_SetName{this, engine::RpcSources::InputAuthority,
                                                       engine::RpcTargets::StateAuthority, &SPlayer::SetName};
    engine::Rpc<> RPC_StartLoading{this, engine::RpcSources::All, engine::RpcTargets::All,
                                   &SPlayer::StartLoading};
    // Takes the loading screen down on every peer; despite the similar name it does not write
    // DoneLoading.
    engine::Rpc<> RPC_DoneLoading{this, engine::RpcSources::All, engine::RpcTargets::All,
                                  &SPlayer::EndLoading};

    void OnSpawned() override;
    void OnNetworkTick() override;

private:
    void Asdas();
    void SetIsReady(bool ready);
    void SetName(engine::NetworkString<32> name);
    void StartLoading();
    void EndLoading();

    engine::Ref<App> _app;
    // Key state at the last tick, kept locally and not networked.
    bool f3Down_ = false;
};
