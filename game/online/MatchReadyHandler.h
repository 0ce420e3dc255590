#pragma once
// The match clock, a networked scene object of the match scene under the master client's state
// authority: waiting for the players to report (at most `waitingTime`), the get-ready count and the
// round. Only the master client steps it (every network tick); every peer shows its texts and the
// round timer from the replicated time.
//
// Every peer reports once, when its copy of the handler spawns; every peer keeps the set of players
// who reported, so a new master client knows it too. A report is counted once per player. The calls
// that only the master client sends carry the state-authority source rule.
#include <set>

#include "engine/core/Event.h"
#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/PlayerRef.h"
#include "engine/net/wire/SessionProperty.h"

namespace Network {

class MatchReadyHandler : public engine::NetworkBehaviour {
public:
    enum Phase : int { Waiting = 0, GetReady = 1, Round = 2 };
    static constexpr float kDefaultRoundTime = 90.0f;
    static constexpr int kMinRoundTime = 1;
    static constexpr int kMaxRoundTime = 3600;

    // On the master client: the get-ready phase starts; the round starts; every tick once the round
    // time has run out.
    engine::Event<> OnGameReady;
    engine::Event<> OnStart;
    engine::Event<> OnTimeIsOut;
    // On the master client: a player's first report, before it is counted.
    engine::Event<engine::PlayerRef> OnReport;

    // ---- set in the scene ----
    float waitingTime = 60.0f;
    float readyTime = 3.0f;
    float roundTime = kDefaultRoundTime;

    // ---- networked, in this order ----
    engine::Networked<float> CurrentTime{this, &MatchReadyHandler::SetTimersView};
    engine::Networked<int> ConnectedPlayersCount{this, &MatchReadyHandler::CheckConnectedPlayers};
    engine::Networked<int> TimerPhase{this};

    // ---- remote calls, numbered in this order ----
    engine::Rpc<> RPC_ConnectedPlayers{this, engine::RpcSources::All, engine::RpcTargets::All,
                                       &MatchReadyHandler::ConnectedPlayers};
    engine::Rpc<> RPC_ShowPrepareView{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                      &MatchReadyHandler::ShowPrepareView};
    engine::Rpc<> RPC_HideAllViews{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                   &MatchReadyHandler::HideAllViews};
    engine::Rpc<> RPC_ShowGamePlayCanvas{this, engine::RpcSources::StateAuthority, engine::RpcTargets::All,
                                         &MatchReadyHandler::ShowGamePlayCanvas};

    // Change callbacks (every peer).
    void SetTimersView();
    void CheckConnectedPlayers();
    // On the master client: every reporter is in and the get-ready phase (re)starts.
    void CheckPlayer();

    // The players who reported, as every peer saw their reports.
    const std::set<engine::PlayerRef>& Reported() const { return _reported; }
    bool HasReported(engine::PlayerRef player) const { return _reported.count(player) != 0; }
    // Phase 2 on this peer's view of the replicated state.
    bool RoundRuns() const;

    // "roundTime" as seconds when it is a whole number from 1 to 3600, else `fallback`.
    static float RoundTimeOf(const engine::SessionProperties& properties, float fallback);

    void OnSpawned() override;
    void OnNetworkTick() override;

private:
    void ConnectedPlayers(const engine::RpcInfo& info);
    void ShowPrepareView();
    void HideAllViews();
    void ShowGamePlayCanvas();
    void StartGame();
    void CheckPlayerAndStart();
    bool IsMaster() const;

    std::set<engine::PlayerRef> _reported;
};

}  // namespace Network
