#pragma once
// The session flow's application object: a self-contained way online beside the game's own lobby,
// reached only when a scene that holds it is opened. It owns a runner of its own, enters a custom
// session lobby, lists its sessions, starts or joins a session by name, and keeps the session's
// networked objects: one Session (spawned by the owner) and one SPlayer per player (spawned by that
// player). It loads the map scene across the peers with a shared loading screen, released once
// every player in the session has loaded.
//
// One per world: a second App destroys its own object at creation. Its object is kept across scene
// loads for the whole run; its runner lives on a child object named "Session" from Connect to the
// runner's shutdown, after which the intro scene is loaded again.
//
// The networking layer despawns every object of a networked scene when it loads the next one, so
// the session's records live in the current scene: after each networked scene has loaded here, the
// owner spawns the Session again and every player its own SPlayer (saying, in the map scene, that
// it has loaded).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/net/session/INetworkRunnerCallbacks.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/wire/SessionInfo.h"
#include "game/sessionflow/ConnectionStatus.h"
#include "game/sessionflow/SceneReference.h"

class Session;
class SPlayer;

class App : public engine::Component, public engine::INetworkRunnerCallbacks {
public:
    // A lobby's list; none when the lobby could not be joined.
    using SessionListHandler = std::function<void(const std::vector<engine::SessionInfo>*)>;

    // ---- set in the scene ----
    SceneReference _introScene;              // loaded at start and after every shutdown
    engine::NetworkPrefabId _playerPrefab;   // the SPlayer template
    engine::NetworkPrefabId _sessionPrefab;  // the Session template
    // The templates the runner spawns from (the game's table of networked templates).
    std::shared_ptr<const engine::NetworkPrefabTable> networkPrefabs;
    engine::Ref<engine::Entity> loadingScreen;

    // ---- run time ----
    std::vector<engine::SessionInfo> createdSessions;  // the last list the lobby gave
    bool isLoadingLevelScene = false;                  // this peer started the map load
    int countLoadedPlayer = 0;                         // the load check's tally (one check's)

    // The App of this world.
    static App* FindInstance();

    // Connects and joins the custom session lobby `lobbyId`; the handler hears every list (none
    // when the join failed).
    engine::Task<void> EnterLobby(std::string lobbyId, SessionListHandler onSessionListUpdated);
    // Both start the session `data` names ("Room:" and four digits without data), with 4 players.
    void JoinSession(const engine::SessionInfo& info, const ContainerData* data);
    void CreateSession(const ContainerData* data);
    void Disconnect();

    ::Session* Session() const;
    void SetSession(::Session* session);
    ::ConnectionStatus ConnectionStatus() const { return status_; }
    bool IsSessionOwner() const;
    engine::NetworkRunner* Runner() const { return _runner.Get(); }

    void ForEachPlayer(const std::function<void(SPlayer&)>& action) const;
    // The record of `player`, or of the local player; null when it has none (yet).
    SPlayer* GetPlayer() const;
    SPlayer* PlayerRecord(engine::PlayerRef player) const;

    // ---- the shared loading screen ----
    // The session's one load check; starting it again while it runs does nothing.
    void StartLoadCheck();
    void StopLoadCheck();
    bool IsLoadCheckRunning() const { return loadCheck_.has_value(); }
    void CheckAllPlayerLoadingScene();
    void DisableLoadingScreenAllPlayers();
    void ControlLoadingScreen(bool activate);
    bool IsLoadingScreenShown() const;

    engine::Routine WaitSecondToControlPlayerNameListInRoom(std::string playerName, bool isJoin);
    void Something() {}

    // ---- runner callbacks ----
    void OnPlayerJoined(engine::NetworkRunner& runner, engine::PlayerRef player) override;
    void OnPlayerLeft(engine::NetworkRunner& runner, engine::PlayerRef player) override;
    void OnShutdown(engine::NetworkRunner& runner, engine::ShutdownReason reason) override;
    void OnConnectedToServer(engine::NetworkRunner& runner) override;
    void OnDisconnectedFromServer(engine::NetworkRunner& runner, engine::DisconnectReason reason) override;
    void OnConnectFailed(engine::NetworkRunner& runner, std::string_view address,
                         engine::ConnectFailedReason reason) override;
    void OnSessionListUpdated(engine::NetworkRunner& runner,
                              const std::vector<engine::SessionInfo>& list) override;
    void OnSceneLoadDone(engine::NetworkRunner& runner, const engine::NetworkSceneInfo& info) override;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Connect();
    engine::Task<void> StartSession(std::optional<ContainerData> data);
    void SetConnectionStatus(::ConnectionStatus status, std::string_view reason = {});
    bool IsCurrent(const engine::NetworkRunner& runner) const { return _runner.Get() == &runner; }
    // The owner's Session and this player's record, unless they exist already.
    void SpawnSession();
    void SpawnLocalPlayer(bool doneLoading);
    engine::Routine LoadCheck();
    void LoadIntroScene();

    engine::Ref<engine::NetworkRunner> _runner;
    SessionListHandler _onSessionListUpdated;
    engine::Ref<::Session> _session;
    ::ConnectionStatus status_ = ::ConnectionStatus::Disconnected;
    std::string mapScene_;  // the map scene of the session, as its Session names it
    std::optional<engine::RoutineHandle> loadCheck_;
    bool duplicate_ = false;
    bool ending_ = false;
};
