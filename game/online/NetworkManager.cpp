#include "game/online/NetworkManager.h"

#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/net/session/OnlineConnector.h"
#include "engine/net/wire/Protocol.h"
#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/core/Scenes.h"
#include "game/online/NickName.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineScenes.h"
#include "game/persistence/Progress.h"

using engine::Log;
using engine::Str;

namespace {

engine::PerWorld<engine::Ref<NetworkManager>> gInstance;

constexpr int kMaxLobbyJoins = 6;
constexpr float kLobbyRetrySeconds = 10.0f;
constexpr float kInternetCheckSeconds = 5.0f;

// A room name as the session holds it: no control characters, at most the session name's bytes,
// never cut inside a UTF-8 character. Cutting here (not only in the runner) keeps a name of
// control characters from turning into an unnamed start that would join a random session.
std::string RoomName(const std::string& name) { return engine::protocol::CutName(name); }

std::string SavedNickname() {
    EntryPoint* root = EntryPoint::Instance();
    return root ? root->Progress().globalProgress.playerNickName : std::string();
}

engine::SessionProperties Properties(int roundTime, bool isPrivate) {
    engine::SessionProperties props;
    props[NetworkManager::kRoundTimeProperty] = engine::SessionProperty(static_cast<std::int32_t>(roundTime));
    props[NetworkManager::kPrivateProperty] = engine::SessionProperty(isPrivate);
    return props;
}

void LoadLobby() {
    EntryPoint* root = EntryPoint::Instance();
    if (::SceneLoader* loader = root ? root->SceneLoader() : nullptr) loader->LoadScene(Scenes::OnlineLobby);
}

bool LobbyIsActive() {
    EntryPoint* root = EntryPoint::Instance();
    ::SceneLoader* loader = root ? root->SceneLoader() : nullptr;
    return loader && loader->currentScene().Name() == SceneName(Scenes::OnlineLobby);
}

}  // namespace

NetworkManager* NetworkManager::Instance() { return gInstance->Get(); }

engine::NetworkRunner* NetworkManager::Runner() const { return runner_.Get(); }

void NetworkManager::OnCreate() {
    if (NetworkManager* older = Instance(); older && older != this) engine::Destroy(&older->GetEntity());
    *gInstance = this;
    engine::DontDestroyOnLoad(&GetEntity());
    if (EntryPoint* root = EntryPoint::Instance()) {
        // The way back to the menu: the session ends first, so the other peers see the player go.
        clearOnline_ = root->OnClearOnline.Subscribe([this] {
            ShutDownRunner();
            engine::Destroy(&GetEntity());
        });
    }
    StartRoutine(CheckInternet());
    OnInstanceCreated->Raise(*this);
}

void NetworkManager::OnDestroyed() {
    clearOnline_.Reset();
    if (gInstance->Get() == this) gInstance->Reset();
}

// ---- runners ----

void NetworkManager::ShutDownRunner() {
    if (engine::NetworkRunner* runner = runner_.Get())
        runner->Shutdown(true, engine::ShutdownReason::Ok).Forget();
}

engine::NetworkRunner* NetworkManager::ReplaceRunner() {
    ShutDownRunner();
    EndLobbyEpoch();
    runner_.Reset();
    if (!runnerPrefab) {
        Log::Error("NetworkManager: no runner template");
        return nullptr;
    }
    engine::NetworkRunner* runner = runnerPrefab->Instantiate<engine::NetworkRunner>(GetWorld());
    if (!runner) {
        Log::Error("NetworkManager: the runner template makes no NetworkRunner");
        return nullptr;
    }
    runner_ = runner;
    // Stays registered with the old runners too: their shutdowns still raise onShootDownRunner.
    runner->AddCallbacks(this);
    return runner;
}

engine::NetworkRunner* NetworkManager::ReplaceRunnerFor(const std::function<void()>& onFailed) {
    engine::NetworkRunner* runner = nullptr;
    std::string error = "no network runner";
    try {
        runner = ReplaceRunner();
    } catch (const std::exception& e) {
        Log::Exception(e, "NetworkManager: a new runner");
        error = e.what();
    }
    if (!runner) {
        ShowError(Str("Failed to Start: ", error));
        if (onFailed) onFailed();
    }
    return runner;
}

void NetworkManager::LeaveSession() { ShutDownRunner(); }

// ---- the lobby ----

void NetworkManager::Refresh(std::function<void()> onReady) {
    try {
        ReplaceRunner();
    } catch (const std::exception& e) {
        Log::Exception(e, "NetworkManager: a new runner");
        ShowError(Str("catch:   ", e.what()));
        if (onReady) onReady();
        return;
    }
    JoinSessionLobby(std::move(onReady)).Forget();
}

engine::Task<void> NetworkManager::JoinSessionLobby(std::function<void()> onReady) {
    return JoinLobbyOn(runner_, lobbyEpoch_, std::move(onReady));
}

engine::Task<void> NetworkManager::JoinLobbyOn(engine::Ref<engine::NetworkRunner> runner, std::uint64_t epoch,
                                               std::function<void()> onReady) {
    engine::Ref<NetworkManager> self = this;
    ++count;
    // Whether this join chain still speaks for the current runner: a replacement or a game start
    // ends it, and whatever it would say then belongs to an attempt that is over.
    auto current = [&] { return self && runner_ == runner && lobbyEpoch_ == epoch; };
    try {
        if (!runner) throw std::runtime_error("no network runner");
        engine::Task<engine::StartGameResult> join = runner->JoinSessionLobby();
        engine::StartGameResult result = co_await join;
        if (!current()) co_return;
        if (result.ok) {
            if (runner->IsCloudReady()) {
                if (onReady) onReady();
                onConnectToCloud();
            } else {
                ShowError("Lobby joined, but not connected to the cloud");
                if (onReady) onReady();
            }
            co_return;
        }
        ShowError(Str("Result not ok", engine::ToString(result.shutdownReason), result.errorMessage));
    } catch (const std::exception& e) {
        if (!current()) co_return;
        ShowError(Str("catch:   ", e.what()));
    }
    co_await engine::WaitSeconds{kLobbyRetrySeconds};
    if (!self) co_return;  // the service's end stops its timers
    if (count < kMaxLobbyJoins) {
        if (current()) JoinLobbyOn(runner, epoch, {}).Forget();
    } else if (onReady) {
        onReady();
    }
}

// ---- quick play ----

void NetworkManager::CreateOrJoinRoom() {
    [](NetworkManager* service) -> engine::Task<void> {
        engine::Ref<NetworkManager> self = service;
        try {
            engine::NetworkRunner* runner = service->ReplaceRunner();
            if (!runner) throw std::runtime_error("no network runner");
            engine::Task<void> start = service->StartPlayer(*runner);
            co_await start;
        } catch (const std::exception& e) {
            Log::Exception(e, "quick play");
            // The lobby screen waits for the error's close to unblock.
            if (self) self->ShowError(Str("Failed to Start: ", e.what()));
        }
    }(this)
                                       .Forget();
}

engine::Task<void> NetworkManager::StartPlayer(engine::NetworkRunner& runner) {
    engine::Ref<NetworkManager> self = this;
    engine::Ref<engine::NetworkRunner> started = &runner;
    if (IsCurrent(runner)) EndLobbyEpoch();
    engine::StartGameArgs args;
    args.sceneIndex = OnlineScenes::kRoom;
    args.playerCount = maxPlayerCount;
    args.properties = Properties(kDefaultRoundTime, false);
    args.isVisible = true;
    // Drawn only when the relay creates the session, with the nickname saved at that moment.
    args.sessionNameGenerator = [] {
        return Str("Public_NibbetDance_", engine::Random::Range(10000, 99999), "_", SavedNickname());
    };
    engine::Task<engine::StartGameResult> start = runner.StartGame(std::move(args));
    engine::StartGameResult result = co_await start;
    if (!self || result.ok) co_return;
    const std::string_view reason = engine::ToString(result.shutdownReason);
    Log::Error(Str("Failed to Start: ", reason, result.errorMessage));
    // A runner replaced since has nothing to tell the player: a newer attempt speaks now.
    if (self->runner_ == started && started)
        self->ShowError(Str("Failed to Start: ", reason, " ", result.errorMessage));
}

// ---- named starts ----

void NetworkManager::CreateRoomFast(std::string sessionName, int maxPlayers, int roundTime,
                                    std::optional<engine::SessionProperty> /*property*/,
                                    std::function<void()> onFailed, bool isprivate) {
    sessionName = RoomName(sessionName);
    if (NickName::IsBlank(sessionName)) sessionName = Str("NibbetDance", engine::Random::Range(1000, 9999));
    ConnectToSession(std::move(sessionName), maxPlayers, roundTime, std::move(onFailed), isprivate);
}

void NetworkManager::ConnectToSession(std::string sessionName, int maxPlayers, int roundTime,
                                      std::function<void()> onFailed, bool isprivate) {
    sessionName = RoomName(sessionName);
    if (sessionName.empty()) {
        // An empty name would start an unnamed session: a random join, not this room.
        ShowError("Failed to Start: the room has no name");
        if (onFailed) onFailed();
        return;
    }
    engine::NetworkRunner* runner = ReplaceRunnerFor(onFailed);
    if (!runner) return;
    engine::StartGameArgs args;
    args.sessionName = std::move(sessionName);
    args.sceneIndex = OnlineScenes::kRoom;
    args.playerCount = maxPlayers;
    args.properties = Properties(roundTime, isprivate);
    args.isOpen = true;
    args.isVisible = true;
    StartRoutine(StartNamed(runner, std::move(args), std::move(onFailed)));
}

void NetworkManager::ConnectToSessionFast(std::function<void()> onFailed) {
    engine::NetworkRunner* runner = ReplaceRunnerFor(onFailed);
    if (!runner) return;
    engine::StartGameArgs args;
    args.sceneIndex = OnlineScenes::kRoom;
    StartRoutine(StartNamed(runner, std::move(args), std::move(onFailed)));
}

engine::Routine NetworkManager::StartNamed(engine::Ref<engine::NetworkRunner> runner,
                                           engine::StartGameArgs args, std::function<void()> onFailed) {
    EndLobbyEpoch();
    engine::Task<engine::StartGameResult> start = runner->StartGame(std::move(args));
    co_await engine::WaitUntil{[&start] { return start.IsCompleted(); }};
    const engine::StartGameResult result = start.Result();
    // The failure of a runner replaced since is the end of an attempt nobody waits for.
    if (result.ok || runner_ != runner) co_return;
    if (onFailed) onFailed();
    Log::Warning(engine::ToString(result.shutdownReason));
}

// ---- runner callbacks ----

void NetworkManager::OnShutdown(engine::NetworkRunner&, engine::ShutdownReason) {
    onShootDownRunner();
    Log::Info("Shootdown runner");
}

void NetworkManager::OnSessionListUpdated(engine::NetworkRunner& runner,
                                          const std::vector<engine::SessionInfo>& list) {
    if (!IsCurrent(runner)) return;
    Log::Info("Session list updated");
    onSessionListUpdated(list);
}

void NetworkManager::OnDisconnectedFromServer(engine::NetworkRunner& runner,
                                              engine::DisconnectReason reason) {
    if (!IsCurrent(runner)) return;
    ShowError(Str("Disconnected from server", engine::ToString(reason)));
    LoseConnection(true);
}

void NetworkManager::OnConnectFailed(engine::NetworkRunner& runner, std::string_view,
                                     engine::ConnectFailedReason reason) {
    if (!IsCurrent(runner)) return;
    ShowError(Str("ConnectFailed", engine::ToString(reason)));
    ShowError(Str("Disconnected from server", engine::ToString(reason)));
    LoseConnection(true);
}

// ---- the connection ----

engine::Routine NetworkManager::CheckInternet() {
    while (true) {
        co_await engine::WaitSeconds{kInternetCheckSeconds};
        std::shared_ptr<engine::OnlineConnector> connector = engine::OnlineConnector::Installed();
        if (connector && connector->Reachable()) continue;
        Log::Warning("Нет подключения к интернету");
        ShowError("No internet connection");
        // In the lobby the screen stays; elsewhere the session is left before the lobby returns.
        LoseConnection(!LobbyIsActive());
    }
}

void NetworkManager::LoseConnection(bool reload) {
    // The session is left before the lobby comes back, so no other peer keeps a slot for this one;
    // a lobby join still under way on it is over, and its failure is not news.
    if (reload) {
        ShutDownRunner();
        EndLobbyEpoch();
    }
    HideViews();
    if (reload) LoadLobby();
}

void NetworkManager::ShowError(const std::string& text) const {
    EntryPoint* root = EntryPoint::Instance();
    if (::OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr)
        hub->ShowErrorMessage(text);
    else
        Log::Warning(Str("NetworkManager: no online interface for the error: ", text));
}

void NetworkManager::HideViews() const {
    EntryPoint* root = EntryPoint::Instance();
    if (::OnlineInterfaceManager* hub = root ? root->OnlineInterfaceManager() : nullptr) hub->HideForcibly();
}
