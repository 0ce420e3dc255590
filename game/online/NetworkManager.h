#pragma once
// The session service of the online scenes: it owns the game's one network runner and is the only
// part that makes runners (every connection attempt shuts the previous one down and makes a new one
// from `runnerPrefab`). Through it the lobby joins the shared session lobby, starts quick play,
// creates rooms and joins sessions by name; it relays the lobby's session lists and every runner
// shutdown, polls reachability every five seconds and turns a lost connection into an error, a
// forced hide of the online views, a shutdown of the runner and a reload of the OnlineLobby scene.
//
// One per world (Instance); a newer service destroys the older one's object. Its object is kept
// across scene loads, so the room and match scenes still reach the runner; the Menu scene's load
// (EntryPoint::OnClearOnline) shuts the runner down and destroys the service.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/net/session/INetworkRunnerCallbacks.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/StartGameArgs.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/net/wire/SessionProperty.h"

class NetworkManager : public engine::Component, public engine::INetworkRunnerCallbacks {
public:
    static NetworkManager* Instance();
    // Raised when a new session service becomes the instance (the lobby makes one on each load).
    static inline engine::PerWorld<engine::Event<NetworkManager&>> OnInstanceCreated;

    // Raised after a lobby join that succeeded with the runner connected to the cloud.
    engine::Event<> onConnectToCloud;
    // Raised when any runner this service made shuts down (a replaced one too).
    engine::Event<> onShootDownRunner;
    // Every session list the lobby delivers to the current runner.
    engine::Event<const std::vector<engine::SessionInfo>&> onSessionListUpdated;

    // Template of every runner; its root carries the NetworkRunner and a NetworkEventsProvider.
    std::shared_ptr<engine::ObjectTemplate> runnerPrefab;
    // Player count of the sessions quick play creates.
    int maxPlayerCount = 5;
    // Lobby joins made by this service object, retries included; never reset.
    int count = 0;

    // The current runner; null until the first attempt (or once it is gone).
    engine::NetworkRunner* Runner() const;

    // Replaces the runner, then joins the session lobby on it (not awaited).
    void Refresh(std::function<void()> onReady);
    // Joins the session lobby on the current runner; a failure is shown and retried 10 s later
    // (without a ready callback) while this object has made fewer than six joins and the runner is
    // still the one it began on, with no game start begun; past that, onReady runs after the wait.
    engine::Task<void> JoinSessionLobby(std::function<void()> onReady);
    // Quick play: replaces the runner and starts it (fire and forget).
    void CreateOrJoinRoom();
    // The quick-play start on `runner`: joins an open public session with the default round time,
    // else creates one.
    engine::Task<void> StartPlayer(engine::NetworkRunner& runner);
    // Room creation: a blank name becomes "NibbetDance" and four digits. `property` is unused.
    void CreateRoomFast(std::string sessionName, int maxPlayerCount, int roundTime,
                        std::optional<engine::SessionProperty> property, std::function<void()> onFailed,
                        bool isprivate);
    // The named start: joins the session of that name if it exists, else creates it. Room names
    // (here and in creation) lose their control characters and are cut to the session name's
    // 128 bytes on a character boundary before they are sent.
    void ConnectToSession(std::string sessionName, int maxPlayers, int roundTime,
                          std::function<void()> onFailed, bool isprivate);
    // A start with no name, count or properties.
    void ConnectToSessionFast(std::function<void()> onFailed);
    // Shuts the current runner down (object destroyed, normal reason).
    void LeaveSession();

    // The names of the session properties this service writes.
    static constexpr const char* kRoundTimeProperty = "roundTime";
    static constexpr const char* kPrivateProperty = "private";
    static constexpr int kDefaultRoundTime = 90;

    // runner callbacks
    void OnShutdown(engine::NetworkRunner& runner, engine::ShutdownReason reason) override;
    void OnSessionListUpdated(engine::NetworkRunner& runner,
                              const std::vector<engine::SessionInfo>& list) override;
    void OnDisconnectedFromServer(engine::NetworkRunner& runner, engine::DisconnectReason reason) override;
    void OnConnectFailed(engine::NetworkRunner& runner, std::string_view address,
                         engine::ConnectFailedReason reason) override;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // Shuts the current runner down and makes the next one, registered with this service.
    engine::NetworkRunner* ReplaceRunner();
    // The same for a named start: a runner that cannot be made is reported and fails the start.
    engine::NetworkRunner* ReplaceRunnerFor(const std::function<void()>& onFailed);
    void ShutDownRunner();
    bool IsCurrent(const engine::NetworkRunner& runner) const { return runner_.Get() == &runner; }
    // A lobby join on `runner`; `epoch` is the runner's lobby epoch when the join chain began.
    engine::Task<void> JoinLobbyOn(engine::Ref<engine::NetworkRunner> runner, std::uint64_t epoch,
                                   std::function<void()> onReady);
    // Ends the current runner's lobby epoch: a retry begun before stops.
    void EndLobbyEpoch() { ++lobbyEpoch_; }
    engine::Routine StartNamed(engine::Ref<engine::NetworkRunner> runner, engine::StartGameArgs args,
                               std::function<void()> onFailed);
    engine::Routine CheckInternet();
    // The connection is gone: the runner is shut down, the views hidden and the lobby reloaded.
    void LoseConnection(bool reload);
    void ShowError(const std::string& text) const;
    void HideViews() const;

    engine::Ref<engine::NetworkRunner> runner_;
    std::uint64_t lobbyEpoch_ = 0;
    engine::Subscription clearOnline_;
};
