/*
 * Runs the match through three phases on one replicated time: it counts up while waiting, then
 * down in the get-ready phase and the round. A player's report raises the replicated count, whose
 * change callback starts the get-ready phase once the count covers the session's players;
 * otherwise the waiting limit starts it. Phase changes reach the peers' views through remote
 * calls, and the match's other code through the events raised beside them.
 */
#include "game/online/MatchReadyHandler.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/online/MatchViews.h"
#include "game/online/OnlineGameplayHUDView.h"
#include "game/online/PreStartPlayView.h"

namespace Network {

using engine::Log;

float MatchReadyHandler::RoundTimeOf(const engine::SessionProperties& properties, float fallback) {
    const auto it = properties.find("roundTime");
    if (it == properties.end()) return fallback;
    const std::optional<std::int32_t> seconds = it->second.AsInt();
    // Both bounds are accepted: 1 and 3600 pass, while 0, 3601 or a value that is no integer gives
    // the fallback. A missing property takes the fallback above without a warning.
    if (!seconds || *seconds < kMinRoundTime || *seconds > kMaxRoundTime) {
        // Outside input: a session made by another build or by hand must not give a round of no
        // time or of days.
        Log::Warning("MatchReadyHandler: roundTime \"" + it->second.ToString() +
                     "\" is not 1..3600 s; using " + std::to_string(static_cast<int>(fallback)));
        return fallback;
    }
    return static_cast<float>(*seconds);
}

bool MatchReadyHandler::IsMaster() const {
    const engine::NetworkRunner* runner = Runner();
    return runner && runner->IsSharedModeMasterClient() && HasStateAuthority();
}

bool MatchReadyHandler::RoundRuns() const { return IsSpawned() && TimerPhase.Get() == Round; }

void MatchReadyHandler::OnSpawned() {
    // The scene's roundTime is the fallback and is then overwritten. Every peer does this, so a
    // later master client already holds the session's value.
    if (engine::NetworkRunner* runner = Runner())
        roundTime = RoundTimeOf(runner->GetSessionInfo().properties, roundTime);
    RPC_ConnectedPlayers();
    TimerPhase = Waiting;
}

void MatchReadyHandler::ConnectedPlayers(const engine::RpcInfo& info) {
    // Each player's report counts once, however often a peer sends it.
    if (!_reported.insert(info.source).second) {
        Log::Warning("MatchReadyHandler: a second report of " + info.source.ToString() + " ignored");
        return;
    }
    if (!IsMaster()) return;
    if (::PreStartPlayView* view = HubPreStartView()) view->SetConnectedPlayers(info.source.ToString());
    // A late reporter joins the match before the count restarts the get-ready phase.
    OnReport.Raise(info.source);
    // The changed count calls CheckConnectedPlayers. With three players in the session, the third
    // report makes 3 >= 3 and StartGame runs without waiting for the time limit.
    ConnectedPlayersCount = ConnectedPlayersCount.Get() + 1;
}

void MatchReadyHandler::SetTimersView() {
    const float time = CurrentTime.Get();
    if (TimerPhase.Get() == Round) {
        if (::OnlineGameplayHUDView* hud = HubGameplayHUDView()) hud->SetTimerText(time);
    } else if (::PreStartPlayView* view = HubPreStartView()) {
        view->SetTimerText(time);
    }
}

void MatchReadyHandler::CheckConnectedPlayers() {
    if (IsMaster()) CheckPlayer();
}

void MatchReadyHandler::CheckPlayer() {
    const engine::NetworkRunner* runner = Runner();
    if (!runner || !IsMaster()) return;
    // The count only grows while players can leave, so an equality test could miss: three reports
    // with two players left must still start.
    if (ConnectedPlayersCount.Get() >= runner->GetSessionInfo().playerCount) StartGame();
}

void MatchReadyHandler::OnNetworkTick() {
    if (!IsMaster()) return;
    const float delta = Runner()->DeltaTime();
    if (TimerPhase.Get() == Waiting) {
        // With waitingTime at 60 the time climbs from 0, and the first tick that finds it at 60 or
        // more starts the get-ready phase.
        if (CurrentTime.Get() < waitingTime)
            CurrentTime = CurrentTime.Get() + delta;
        else
            StartGame();
    }
    if (TimerPhase.Get() == GetReady) {
        if (CurrentTime.Get() > 0.0f)
            CurrentTime = CurrentTime.Get() - delta;
        else
            CheckPlayerAndStart();
    }
    if (TimerPhase.Get() == Round) {
        // Running out does not change the phase, so a listener of OnTimeIsOut must cope with being
        // called again on the next tick.
        if (CurrentTime.Get() > 0.0f)
            CurrentTime = CurrentTime.Get() - delta;
        else
            OnTimeIsOut.Raise();
    }
}

// Sets the full get-ready time on each call, so a call during the count begins it anew.
void MatchReadyHandler::StartGame() {
    CurrentTime = readyTime;
    TimerPhase = GetReady;
    RPC_ShowPrepareView();
    OnGameReady.Raise();
}

void MatchReadyHandler::CheckPlayerAndStart() {
    RPC_HideAllViews();
    OnStart.Raise();
    RPC_ShowGamePlayCanvas();
    TimerPhase = Round;
    CurrentTime = roundTime;
}

void MatchReadyHandler::ShowPrepareView() {
    if (::PreStartPlayView* view = HubPreStartView()) {
        view->HidePreStartBanner();
        view->ShowReadyBanner();
    }
    if (::OnlineGameplayHUDView* hud = HubGameplayHUDView()) hud->ShowGamePlayHud();
}

void MatchReadyHandler::HideAllViews() {
    if (::PreStartPlayView* view = HubPreStartView()) {
        view->HideReadyBanner();
        view->HidePreStartPlayView();
    }
}

void MatchReadyHandler::ShowGamePlayCanvas() {}

}  // namespace Network
