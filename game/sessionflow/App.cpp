/*
 * Owns the network runner and drives a session from lobby to map and back to the intro scene.
 * EnterLobby creates the runner, the first session list marks the lobby as entered, and only then
 * can StartSession run. Runner callbacks spawn the shared Session and this peer's own player
 * record, update the status and, on shutdown, clear everything so that a new runner can be made. A
 * repeating check counts the players' DoneLoading flags and schedules the release of the loading
 * screen. Coroutines hold a Ref to the App, because it can be destroyed while they wait.
 */
#include "game/sessionflow/App.h"

#include <stdexcept>
#include <utility>

#include "engine/assets/SceneLoadHandle.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/OnlineConnector.h"
#include "engine/net/session/StartGameArgs.h"
#include "game/online/NickName.h"
#include "game/sessionflow/RoomLobbySettings.h"
#include "game/sessionflow/SPlayer.h"
#include "game/sessionflow/Session.h"

using engine::Log;
using engine::Str;

namespace {

// The registered App of each world. The first one created sets it, and only that one clears it.
engine::PerWorld<engine::Ref<App>> gApp;

constexpr int kSessionPlayers = 4;
constexpr float kRoomListDelay = 2.0f;
constexpr float kLoadCheckSeconds = 0.2f;
constexpr float kReleaseDelay = 2.0f;
const glm::quat kNoRotation(1, 0, 0, 0);

}  // namespace

App* App::FindInstance() {
    // The search covers callers that run before the App's OnCreate has registered it.
    if (App* app = gApp->Get()) return app;
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<App>() : nullptr;
}

void App::OnCreate() {
    if (App* other = gApp->Get(); other && other != this) {
        // Loading the intro scene again can bring another App with it; the newcomer removes itself
        // and the registered one keeps its runner and state.
        duplicate_ = true;
        engine::Destroy(&GetEntity());
        return;
    }
    *gApp = this;
    // The runner's entity is created under this one, so the App has to outlive scene loads for the
    // session to go on.
    engine::DontDestroyOnLoad(&GetEntity());
    if (loadingScreen) loadingScreen->SetActive(false);
    // The App usually sits in the intro scene itself, which is then loaded already.
    if (GetWorld().ActiveSceneName() != _introScene.scenePath) LoadIntroScene();
}

void App::OnDestroyed() {
    // Set first, so that a shutdown reported during teardown cannot start loading the intro scene.
    ending_ = true;
    if (!duplicate_ && gApp->Get() == this) gApp->Reset();
}

void App::LoadIntroScene() {
    if (ending_ || _introScene.scenePath.empty()) return;
    engine::LoadSceneAsync(GetWorld(), _introScene.Ref());
}

// ---- the runner ----

void App::Connect() {
    // One runner serves both lobby and game. StartSession therefore keeps the runner that
    // EnterLobby made, along with its lobby name.
    if (_runner) return;
    SetConnectionStatus(::ConnectionStatus::Connecting);
    engine::Entity* object = GetWorld().CreateEntity("Session", &GetEntity());
    auto* runner = object->AddComponent<engine::NetworkRunner>();
    if (std::shared_ptr<engine::OnlineConnector> connector = engine::OnlineConnector::Installed())
        runner->Construct(connector->Settings(networkPrefabs));
    else
        Log::Error("App: no online connector installed; the runner cannot reach a relay");
    _runner = runner;
    runner->AddCallbacks(this);
}

// Success sets no status here: InLobby comes from OnSessionListUpdated. On failure the handler
// gets a null list, which tells a failed join from a lobby with no rooms.
engine::Task<void> App::EnterLobby(std::string lobbyId, SessionListHandler onSessionListUpdated) {
    engine::Ref<App> self = this;
    Log::Info("EnterLobby");
    Connect();
    // Stored before the join starts, since a list may arrive while the join is still awaited.
    _onSessionListUpdated = onSessionListUpdated;
    SetConnectionStatus(::ConnectionStatus::EnteringLobby);
    engine::Ref<engine::NetworkRunner> runner = _runner;
    engine::StartGameResult result =
        engine::StartGameResult::Failure(engine::ShutdownReason::Error, "no runner");
    if (runner) {
        engine::Task<engine::StartGameResult> join = runner->JoinSessionLobby(lobbyId);
        result = co_await join;
    }
    // The App is checked before any member is used; after a successful join the stored handler has
    // to stay for later lists.
    if (!self || result.ok) co_return;
    _onSessionListUpdated = {};
    SetConnectionStatus(::ConnectionStatus::Failed, engine::ToString(result.shutdownReason));
    if (onSessionListUpdated) onSessionListUpdated(nullptr);
}

void App::JoinSession(const engine::SessionInfo& /*info*/, const ContainerData* data) {
    StartSession(data ? std::optional<ContainerData>(*data) : std::nullopt).Forget();
}

// The data is copied because the coroutine may still need it after the caller's pointer has gone.
void App::CreateSession(const ContainerData* data) {
    StartSession(data ? std::optional<ContainerData>(*data) : std::nullopt).Forget();
}

engine::Task<void> App::StartSession(std::optional<ContainerData> data) {
    engine::Ref<App> self = this;
    // This also stops a double press: the first call moves the status to Starting, so the second
    // one returns here.
    if (status_ != ::ConnectionStatus::InLobby) {
        Log::Info("Не подключен к лоби");
        co_return;
    }
    Connect();
    SetConnectionStatus(::ConnectionStatus::Starting);
    engine::Ref<engine::NetworkRunner> runner = _runner;
    engine::StartGameArgs args;
    // Without data the room gets a random number, for example "Room:4821".
    args.sessionName = data ? data->roomName : Str("Room:", engine::Random::Range(1000, 9999));
    args.playerCount = kSessionPlayers;
    // Sessions made here are listed in the lobby this runner is in.
    args.customLobbyName = runner->LobbyName();
    engine::Task<engine::StartGameResult> start = runner->StartGame(std::move(args));
    const engine::StartGameResult result = co_await start;
    if (!self || result.ok) co_return;
    SetConnectionStatus(::ConnectionStatus::Failed, engine::ToString(result.shutdownReason));
}

void App::Disconnect() {
    if (engine::NetworkRunner* runner = _runner.Get()) {
        SetConnectionStatus(::ConnectionStatus::Disconnected);
        runner->Shutdown(true, engine::ShutdownReason::Ok).Forget();
    }
}

::Session* App::Session() const { return _session.Get(); }

// A null session clears the reference but keeps mapScene_, so the map's load can still be
// recognised once the Session object is gone.
void App::SetSession(::Session* session) {
    _session = session;
    if (!session) return;
    mapScene_ = session->mapScene.scenePath;
    if (engine::NetworkRunner* runner = _runner.Get())
        session->Transform().SetParent(&runner->Transform(), true);
}

bool App::IsSessionOwner() const {
    // In shared mode no peer is a server, so the master client counts as the owner there.
    const engine::NetworkRunner* runner = _runner.Get();
    return runner && (runner->IsServer() || runner->IsSharedModeMasterClient());
}

void App::ForEachPlayer(const std::function<void(SPlayer&)>& action) const {
    Log::Info("ForEachPlayer");
    const engine::NetworkRunner* runner = _runner.Get();
    if (!runner) return;
    for (engine::PlayerRef p : runner->ActivePlayers())
        if (SPlayer* record = PlayerRecord(p)) action(*record);
}

SPlayer* App::PlayerRecord(engine::PlayerRef player) const {
    const engine::NetworkRunner* runner = _runner.Get();
    engine::NetworkObject* object = runner ? runner->GetPlayerObject(player) : nullptr;
    // A player may have no object yet, or one that is no longer valid; both read as no record, and
    // callers must expect null.
    return object && object->IsValid() ? object->GetBehaviour<SPlayer>() : nullptr;
}

SPlayer* App::GetPlayer() const {
    const engine::NetworkRunner* runner = _runner.Get();
    return runner ? PlayerRecord(runner->LocalPlayer()) : nullptr;
}

// ---- the session's objects ----

void App::SpawnSession() {
    engine::NetworkRunner* runner = _runner.Get();
    // Runs on every join and scene load, so it must be repeatable: a Session already held, or a
    // peer that is not the owner, spawns nothing.
    if (!runner || _session || !IsSessionOwner()) return;
    Log::Info("Spawning world");
    if (engine::NetworkObject* object = runner->Spawn(_sessionPrefab, glm::vec3(0), kNoRotation))
        if (::Session* session = object->GetBehaviour<::Session>()) SetSession(session);
}

void App::SpawnLocalPlayer(bool doneLoading) {
    engine::NetworkRunner* runner = _runner.Get();
    // Both a join and a scene load call this, in either order; the first one spawns and the other
    // finds the record.
    if (!runner || GetPlayer()) return;
    Log::Info("Spawning player");
    const engine::PlayerRef local = runner->LocalPlayer();
    runner->Spawn(_playerPrefab, glm::vec3(0), kNoRotation, local,
                  [local, doneLoading](engine::NetworkRunner& r, engine::NetworkObject& object) {
                      // This link is what PlayerRecord follows. Without it GetPlayer would find
                      // nothing and the next call would spawn a second record.
                      r.SetPlayerObject(local, &object);
                      if (SPlayer* record = object.GetBehaviour<SPlayer>()) record->DoneLoading = doneLoading;
                  });
}

// ---- runner callbacks ----

void App::OnPlayerJoined(engine::NetworkRunner& runner, engine::PlayerRef player) {
    if (!IsCurrent(runner)) return;
    Log::Info("OnPlayerJoined");
    Log::Info(Str("Player ", player.ToString(), " Joined!"));
    SpawnSession();
    // Each peer spawns only its own record, although it is told of every player who joins. It
    // starts as not loaded.
    if (player == runner.LocalPlayer()) SpawnLocalPlayer(false);
    SetConnectionStatus(::ConnectionStatus::Started);
    StartRoutine(WaitSecondToControlPlayerNameListInRoom(player.ToString(), true));
}

void App::OnPlayerLeft(engine::NetworkRunner& runner, engine::PlayerRef player) {
    if (!IsCurrent(runner)) return;
    Log::Info(Str(player.PlayerId(), " disconnected."));
    // In shared mode no peer is a server: a leaver's records go with it.
    StartRoutine(WaitSecondToControlPlayerNameListInRoom(player.ToString(), false));
}

void App::OnSceneLoadDone(engine::NetworkRunner& runner, const engine::NetworkSceneInfo& info) {
    if (!IsCurrent(runner)) return;
    // The load despawned the previous scene's records: the owner's Session and this player's record
    // come again, the record saying whether this was the map's load.
    SpawnSession();
    // The flag or the scene's name is enough. A peer whose flag is unset still recognises the map
    // when the loaded name equals the path copied from the Session.
    const bool map = isLoadingLevelScene || (!mapScene_.empty() && info.name == mapScene_);
    SpawnLocalPlayer(map);
    // Needed when the record already existed, since SpawnLocalPlayer then returns without using
    // its argument. Other scenes leave the flag as it is.
    if (SPlayer* record = GetPlayer(); record && map) record->DoneLoading = true;
}

void App::OnShutdown(engine::NetworkRunner& runner, engine::ShutdownReason reason) {
    // A shutdown of some other runner must not tear down the current one; when no runner is held
    // any more, the cleanup still runs.
    if (_runner && !IsCurrent(runner)) return;
    SetConnectionStatus(::ConnectionStatus::Disconnected, engine::ToString(reason));
    Log::Info(Str("OnShutdown ", engine::ToString(reason)));
    if (!runner.GetEntity().IsDestroyPending()) engine::Destroy(&runner.GetEntity());
    // With the reference cleared, the next Connect builds a new runner instead of reusing the one
    // that has shut down.
    _runner.Reset();
    _session.Reset();
    // Nothing is loading for a session that is over.
    StopLoadCheck();
    isLoadingLevelScene = false;
    ControlLoadingScreen(false);
    LoadIntroScene();
}

void App::OnConnectedToServer(engine::NetworkRunner& runner) {
    if (IsCurrent(runner)) SetConnectionStatus(::ConnectionStatus::Connected);
}

void App::OnDisconnectedFromServer(engine::NetworkRunner& runner, engine::DisconnectReason) {
    if (IsCurrent(runner)) Disconnect();
}

void App::OnConnectFailed(engine::NetworkRunner& runner, std::string_view,
                          engine::ConnectFailedReason reason) {
    if (!IsCurrent(runner)) return;
    Log::Info(Str("Connect failed ", engine::ToString(reason)));
    Disconnect();
    // Must follow Disconnect, which sets Disconnected itself; in the other order the failure would
    // be overwritten at once.
    SetConnectionStatus(::ConnectionStatus::Failed, engine::ToString(reason));
}

void App::OnSessionListUpdated(engine::NetworkRunner& runner, const std::vector<engine::SessionInfo>& list) {
    if (!IsCurrent(runner)) return;
    // The only place that sets InLobby, and so what allows StartSession to proceed.
    SetConnectionStatus(::ConnectionStatus::InLobby);
    // Copied first: the handler may end this runner.
    const std::vector<engine::SessionInfo> received = list;
    // The handler is copied as well, so it stays alive if it replaces the stored one while
    // running. createdSessions still holds the previous list during the call.
    if (SessionListHandler handler = _onSessionListUpdated) handler(&received);
    createdSessions = received;
    Log::Info("OnSessionListUpdated");
}

// ---- the room list ----

engine::Routine App::WaitSecondToControlPlayerNameListInRoom(std::string playerName, bool isJoin) {
    // The name is taken by value because the caller's string is gone by the time the wait ends.
    co_await engine::WaitSeconds{kRoomListDelay};
    try {
        RoomLobbySettings* room = GetWorld().FindObjectOfType<RoomLobbySettings>();
        // The lobby may have closed during the wait; the throw ends in the catch below, so the
        // miss is only logged.
        if (!room) throw std::runtime_error("no room lobby is open");
        if (isJoin)
            room->PlayerJoinedRoom(playerName);
        else
            room->PlayerDisconnectRoom(playerName);
    } catch (const std::exception& e) {
        Log::Exception(e, "App: the room list");
    }
}

// ---- the shared loading screen ----

void App::StartLoadCheck() {
    // At most one check runs; a second would schedule the release twice.
    if (loadCheck_) return;
    loadCheck_ = StartRoutine(LoadCheck());
}

void App::StopLoadCheck() {
    if (!loadCheck_) return;
    StopRoutine(*loadCheck_);
    loadCheck_.reset();
}

engine::Routine App::LoadCheck() {
    // The loop has no end of its own: StopLoadCheck ends it, either from the check once everyone
    // has loaded or from OnShutdown.
    while (true) {
        co_await engine::WaitSeconds{kLoadCheckSeconds};
        CheckAllPlayerLoadingScene();
        co_await engine::NextFrame{};
    }
}

void App::CheckAllPlayerLoadingScene() {
    const engine::NetworkRunner* runner = _runner.Get();
    if (!runner) return;
    // Each check counts afresh: a tally kept across checks would let go before everyone loaded.
    countLoadedPlayer = 0;
    for (engine::PlayerRef p : runner->ActivePlayers())
        if (SPlayer* record = PlayerRecord(p); record && record->DoneLoading) ++countLoadedPlayer;
    // A player without a record counts as not loaded. With four active players and three flags
    // set, 3 differs from 4 and the check repeats; at 4 of 4 it goes on.
    if (countLoadedPlayer != static_cast<int>(runner->ActivePlayers().size())) return;
    // Once: the check is over, and the release follows.
    StopLoadCheck();
    Invoke([this] { DisableLoadingScreenAllPlayers(); }, kReleaseDelay);
    countLoadedPlayer = 0;
}

void App::DisableLoadingScreenAllPlayers() {
    // The release goes through this peer's own record. Without one no call is sent, but the
    // loading flag is still cleared.
    if (SPlayer* record = GetPlayer()) record->RPC_DoneLoading();
    isLoadingLevelScene = false;
}

void App::ControlLoadingScreen(bool activate) {
    if (engine::Entity* screen = loadingScreen.Get()) screen->SetActive(activate);
}

bool App::IsLoadingScreenShown() const {
    const engine::Entity* screen = loadingScreen.Get();
    return screen && screen->ActiveSelf();
}

// ---- status ----

void App::SetConnectionStatus(::ConnectionStatus status, std::string_view reason) {
    // A repeated status is dropped together with its reason: when Disconnect has already set
    // Disconnected, the same status from OnShutdown logs nothing here.
    if (status == status_) return;
    status_ = status;
    const std::string_view name = ConnectionStatusName(status);
    // Blank reasons and a plain "Ok" get no line of their own.
    if (!NickName::IsBlank(reason) && reason != "Ok") Log::Info(Str(name, " ", reason));
    Log::Info(Str("ConnectionStatus=", name, " ", reason));
}
