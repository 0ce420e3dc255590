/*
 * Moves the session between its scenes and counts who has loaded. On spawn the object registers
 * itself with the App, and the peer with state authority starts the lobby load if the session has
 * no scene yet; the owner's LoadMap() later starts the map load. Load reports arrive by remote
 * call at the state authority, which tallies them against the active players and sets the
 * networked countdown.
 */
#include "game/sessionflow/Session.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/SPlayer.h"

using engine::Log;
using engine::Str;

const engine::SessionInfo& Session::Info() const {
    static const engine::SessionInfo none;
    const engine::NetworkRunner* runner = Runner();
    return runner ? runner->GetSessionInfo() : none;
}

void Session::OnSpawned() {
    _app = App::FindInstance();
    if (App* app = _app.Get()) app->SetSession(this);
    engine::NetworkRunner* runner = Runner();
    // A Session is spawned again after each networked scene load; by then it has a scene, so the
    // lobby is not loaded a second time.
    if (HasStateAuthority() && runner && Object() && !runner->HasSceneFor(*Object())) {
        PostLoadCountDown = engine::TickTimer::None();
        StartRoutine(LoadLobby());
    }
}

engine::Routine Session::LoadLobby() {
    engine::NetworkRunner* runner = Runner();
    if (!runner || !runner->LoadScene(lobbyScene.scenePath)) co_return;
    // The load despawns this object with the rest of the scene-less session's, which ends this.
    while (IsSpawned() && !runner->HasSceneFor(*Object())) {
        Log::Info("я загрузился");
        co_await engine::NextFrame{};
    }
}

bool Session::LoadMap() {
    App* app = _app.Get();
    engine::NetworkRunner* runner = Runner();
    if (!app || !runner || !app->IsSessionOwner()) {
        Log::Warning("Session: only the session's owner loads the map");
        return false;
    }
    app->ForEachPlayer([](SPlayer& player) { player.DoneLoading = false; });
    app->isLoadingLevelScene = true;
    // The loading screen goes up now, while the records still exist: the networked load despawns
    // them before its start is announced here.
    app->ForEachPlayer([](SPlayer& player) { player.RPC_StartLoading(); });
    if (runner->LoadScene(mapScene.scenePath)) return true;
    // A load that does not start takes the flag back, so this peer is not left marked as loading
    // the map.
    app->isLoadingLevelScene = false;
    return false;
}

void Session::FinishedLoading(engine::PlayerRef /*player*/, const engine::RpcInfo& info) {
    Log::Info("RPC finished loading!");
    App* app = _app.Get();
    engine::NetworkRunner* runner = Runner();
    if (!app || !runner) return;
    const engine::PlayerRef source = info.source;
    // A set, so a repeated report counts once; it also covers a player whose record is not here
    // yet.
    finishedLoading_.insert(source);
    if (SPlayer* record = app->PlayerRecord(source)) record->DoneLoading = true;
    int done = 0;
    const int total = static_cast<int>(runner->ActivePlayers().size());
    // Counting active players only leaves out those who have left. With 4 active, three reports
    // log 3 of 4 and the fourth sets the 3-second countdown.
    for (engine::PlayerRef p : runner->ActivePlayers()) {
        SPlayer* record = app->PlayerRecord(p);
        if (finishedLoading_.count(p) || (record && record->DoneLoading)) ++done;
    }
    Log::Info(Str(done, " of ", total, " finished loading!"));
    const engine::TickTimer countDown = PostLoadCountDown;
    if (done >= total && !countDown.Expired(*runner))
        PostLoadCountDown = engine::TickTimer::CreateFromSeconds(*runner, 3.0f);
}
