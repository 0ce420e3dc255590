#pragma once
// The runner: one peer's connection to a shared-mode session. A component on an entity (made from
// a template or added to a new entity); it keeps its root entity across scene loads and works on
// its own entity's world only, so several runners in several worlds share one process.
//
// Order on every peer, in the world's network phase each frame:
//   1. receive: everything that arrived, in the order each sender sent it; state replaces the
//      object's authoritative words (and resets its block), calls run, players come and go
//   2. 0..N network ticks at a fixed 50 per second of real time (they go on at time scale 0; at
//      most 5 per frame, a longer stall is skipped): each resets the block of every object this
//      peer has no state authority over to its last authoritative state, then calls OnNetworkTick
//      on every spawned behaviour (objects in spawn order); no tick is ever simulated again
//   3. send: the changed words of every object this peer has state authority over
// and in the network render phase: the change callbacks, then OnNetworkRender.
// A sender's state and calls reach every peer in the order they were made: before a call is sent
// the sender's pending state goes out, so the receiver runs the call on the state the sender had.
//
// Shutdown is asynchronous: it takes effect in the runner's next network phase (or at the end of
// the current one), so a shutdown, destroy or scene load asked for from inside a callback happens
// after that dispatch. It ends with OnShutdown carrying its reason; a deliberate shutdown never
// raises OnDisconnectedFromServer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/net/session/INetworkRunnerCallbacks.h"
#include "engine/net/session/NetworkPrefabTable.h"
#include "engine/net/session/NetworkSpawnOp.h"
#include "engine/net/session/SimulationBehaviour.h"
#include "engine/net/session/StartGameArgs.h"
#include "engine/net/session/StartGameResult.h"
#include "engine/net/wire/NetworkId.h"
#include "engine/net/wire/PlayerRef.h"
#include "engine/net/wire/Protocol.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/net/wire/Transport.h"

namespace engine {

class NetworkObject;
class RpcBase;
struct RpcInfo;

// What a runner is built with: how it reaches the relay, and the templates it spawns from.
struct NetworkSettings {
    std::function<std::unique_ptr<Transport>()> connect;
    std::shared_ptr<const NetworkPrefabTable> prefabs;
};

enum class Topology { Shared };

class NetworkRunner : public Component {
public:
    static constexpr int kTickRate = protocol::kTickRate;
    static constexpr int kMaxTicksPerFrame = 5;

    void Construct(NetworkSettings settings);

    // ---- connecting ----
    // Joins the shared lobby (or the custom lobby of that name): its session list follows through
    // OnSessionListUpdated. Completes when the relay has let the runner in.
    Task<StartGameResult> JoinSessionLobby(std::string_view customLobbyName = {});
    // Joins or creates a session (StartGameArgs.h). Completes once the runner is in the session,
    // before its scene has loaded. A failure shuts the runner down with the failure's reason.
    Task<StartGameResult> StartGame(StartGameArgs args);
    Task<void> Shutdown(bool destroyEntity = true, ShutdownReason reason = ShutdownReason::Ok);

    bool IsRunning() const { return state_ == State::Running; }
    bool IsShutDown() const { return state_ == State::ShutDown; }
    // Connected to the relay: in a lobby or a session.
    bool IsCloudReady() const { return state_ == State::InLobby || state_ == State::Running; }
    bool IsServer() const { return false; }
    Topology GetTopology() const { return Topology::Shared; }
    bool IsSharedModeMasterClient() const { return IsRunning() && !local_.IsNone() && local_ == master_; }
    // The master client decides which networked scene is loaded.
    bool IsSceneAuthority() const { return IsSharedModeMasterClient(); }
    const std::string& LobbyName() const { return lobby_; }

    // ---- the session ----
    const SessionInfo& GetSessionInfo() const { return session_; }
    PlayerRef LocalPlayer() const { return local_; }
    PlayerRef MasterClient() const { return master_; }
    // In join order, the same on every peer.
    const std::vector<PlayerRef>& ActivePlayers() const { return players_; }
    bool IsPlayerActive(PlayerRef p) const;
    // Only the master client; others are refused with a warning.
    void SetSessionOpen(bool open) { SetSessionFlag(protocol::SessionFlag::Open, open); }
    void SetSessionVisible(bool visible) { SetSessionFlag(protocol::SessionFlag::Visible, visible); }

    // ---- callbacks ----
    // Registers a receiver, held weakly: it must be an engine object (a component), or be given as
    // a shared pointer.
    void AddCallbacks(INetworkRunnerCallbacks* receiver);
    void AddCallbacks(const std::shared_ptr<INetworkRunnerCallbacks>& receiver);
    void RemoveCallbacks(INetworkRunnerCallbacks* receiver);

    // ---- ticks ----
    std::uint32_t Tick() const { return tick_; }
    float DeltaTime() const { return 1.0f / kTickRate; }
    // Seconds of network time, between ticks too (for interpolation).
    double SimulationTime() const { return (tick_ + accumulator_ * kTickRate) / kTickRate; }

    // ---- networked objects ----
    // Spawns a template with this peer as its state authority. Refused (null, logged) before the
    // session's scene has loaded, for an unknown template, or for a template without a
    // NetworkObject on its root. `beforeSpawned` runs after the object exists and before any
    // spawn callback; it may write the object's properties.
    NetworkObject* Spawn(NetworkPrefabId prefab, const glm::vec3& position, const glm::quat& rotation,
                         PlayerRef inputAuthority = PlayerRef::None(),
                         const std::function<void(NetworkRunner&, NetworkObject&)>& beforeSpawned = {});
    // The same at the start of the next network phase once the session's scene has loaded;
    // `completed` runs when it is spawned or has failed (the runner shut down, or Spawn refused).
    NetworkSpawnOp SpawnAsync(NetworkPrefabId prefab, const glm::vec3& position, const glm::quat& rotation,
                              PlayerRef inputAuthority = PlayerRef::None(),
                              std::function<void(NetworkRunner&, NetworkObject&)> beforeSpawned = {},
                              std::function<void(NetworkSpawnOp)> completed = {});
    // Only its state authority; elsewhere refused with a warning.
    void Despawn(NetworkObject* object);
    NetworkObject* FindObject(NetworkId id) const;

    // The player-object registry, readable on every peer. A player sets its own; the master client
    // may set any.
    void SetPlayerObject(PlayerRef player, NetworkObject* object);
    NetworkObject* GetPlayerObject(PlayerRef player) const;

    // ---- networked scenes ----
    // The scene authority loads a scene on every peer, by build-list index (or by name, which must
    // be in the build list). Every peer then raises OnSceneLoadStart, despawns the objects of the
    // previous scene (runtime ones included), loads it, creates its scene objects and raises
    // OnSceneLoadDone once they hold the current state.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view sceneName);
    // The session's current networked scene, -1 for none.
    int CurrentSceneIndex() const { return sceneIndex_; }
    // The current networked scene is loaded on this peer, with its objects, and `object` is one of
    // this runner's.
    bool HasSceneFor(const NetworkObject& object) const;

    // Totals over the runner's life, for the benchmark and the tests.
    std::uint64_t BytesSent() const { return bytesSent_; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    friend class NetworkObject;
    friend class RpcBase;
    enum class State { Idle, Connecting, InLobby, Starting, Running, ShutDown };
    enum class SceneState { None, Loading, Loaded, Ready };
    struct Receiver {
        std::weak_ptr<const void> life;
        INetworkRunnerCallbacks* receiver;
    };
    struct PendingSpawn {
        NetworkPrefabId prefab;
        glm::vec3 position;
        glm::quat rotation;
        PlayerRef inputAuthority;
        std::function<void(NetworkRunner&, NetworkObject&)> beforeSpawned;
        std::function<void(NetworkSpawnOp)> completed;
        NetworkSpawnOp op;
    };
    struct PlayerEvent {
        bool joined;
        PlayerRef player;
    };

    // frame phases
    void NetworkPhase();
    void RenderPhase();
    void Receive();
    // Runs the ticks due by now; whether any ran.
    bool RunTicks();
    void RunPendingSpawns();

    // connection
    bool Connect();
    void OnConnected();
    void OnConnectionEnded(const TransportEvent& e);
    void Send(const WireWriter& w, Delivery delivery = Delivery::ReliableOrdered);
    void FinishShutdown();
    void SetSessionFlag(protocol::SessionFlag flag, bool value);
    void FailPending(ShutdownReason reason, const std::string& message);
    void RequestShutdown(ShutdownReason reason);

    // messages: OnMessage reads the header and hands the rest to the handler of its kind, which
    // reads the body whole before it acts (logging a malformed one)
    void OnMessage(const std::vector<std::uint8_t>& data);
    static void Malformed(protocol::Msg kind);
    // The player that a message of `kind` names, and nothing more; None (logged) when malformed.
    static PlayerRef ReadPlayer(WireReader& r, protocol::Msg kind);
    void OnPart(WireReader& r);  // a piece of a large message; the whole one is handled at its last
    void OnLobbyJoined(WireReader& r);
    void OnSessionList(WireReader& r);
    void OnStartFailed(WireReader& r);
    void OnNameRequest(WireReader& r);
    void OnJoined(WireReader& r);
    void OnPlayerJoined(WireReader& r);
    void OnPlayerLeft(WireReader& r);
    void OnMasterChanged(WireReader& r);
    void OnSessionFlags(WireReader& r);
    void OnSceneLoad(WireReader& r);
    void OnSnapshot(WireReader& r);
    void OnSpawnFrom(WireReader& r);
    void OnDespawnFrom(WireReader& r);
    // A keyframe (StateFrom) or an update (StateUpdateFrom) of an object's state.
    void OnStateFrom(WireReader& r, bool keyframe);
    void OnRpcFrom(WireReader& r);
    void OnAuthorityChanged(WireReader& r);
    void OnPlayerObject(WireReader& r);

    // objects
    void Register(NetworkObject& object);
    void RunSpawnCallbacks(NetworkObject& object);
    // Runs the despawn callbacks and lets the object go: a spawned object's entity is destroyed; a
    // scene object's too when `wholeSceneObject` (a despawn of that one object, as opposed to the
    // end of its scene or of the runner).
    void DespawnLocal(NetworkObject& object, bool wholeSceneObject = false);
    void DespawnAll();
    // Sends the spawns not announced yet and, but for SpawnsOnly, the state of this peer's objects
    // that the others do not have yet. BeforeReliable: a reliable message follows, which must find
    // that state in place, so it goes as keyframes. Tick (a frame that ran a network tick): a moving
    // object's state goes as an update, and a keyframe only settles an object that stopped or whose
    // updates carry words that no longer change.
    enum class StateFlush { BeforeReliable, Tick, SpawnsOnly };
    void FlushState(StateFlush what = StateFlush::BeforeReliable);
    void AnnounceScene();
    void OnObjectDestroyed(NetworkObject& object);
    NetworkObject* Instantiate(NetworkPrefabId prefab, const glm::vec3& position, const glm::quat& rotation);
    bool SendRpc(RpcBase& rpc, const WireWriter& args, const std::function<void(const RpcInfo&)>& local);

    // scenes
    void BeginSceneLoad(std::int32_t index, std::uint32_t load);
    void OnSceneActivated();
    void EstablishScene();
    void SceneReady();
    NetworkSceneInfo SceneInfoNow() const;

    // callbacks
    template <class F>
    void Notify(F&& f);
    void NotifySimulation(const std::function<void(SimulationBehaviour&)>& f);
    void DeliverPlayerEvents();

    NetworkSettings settings_;
    std::unique_ptr<Transport> transport_;
    State state_ = State::Idle;
    bool connected_ = false;
    std::vector<Receiver> receivers_;
    SystemId networkSystem_ = 0, renderSystem_ = 0;
    Subscription sceneLoaded_;
    bool inNetworkPhase_ = false;

    // pending requests
    std::optional<TaskSource<StartGameResult>> lobbyTask_, startTask_;
    std::string requestedLobby_;
    std::vector<std::uint8_t> partial_;  // the pieces so far of a message that comes in parts
    std::optional<StartGameArgs> startArgs_;
    std::optional<ShutdownReason> shutdownReason_;
    bool destroyOnShutdown_ = false;
    std::optional<TaskSource<>> shutdownSource_;
    Task<> shutdownTask_;

    // lobby and session
    std::string lobby_;
    SessionInfo session_;
    PlayerRef local_, master_;
    std::vector<PlayerRef> players_;
    std::unordered_map<PlayerRef, NetworkId> playerObjects_;
    std::vector<PlayerEvent> playerEvents_;  // held while the scene loads

    // ticks
    std::uint32_t tick_ = 0;
    double accumulator_ = 0;
    double lastTime_ = 0;

    // objects
    std::vector<Ref<NetworkObject>> objects_;  // spawn order
    std::unordered_map<NetworkId, Ref<NetworkObject>> byId_;
    std::uint32_t nextSerial_ = 1;
    std::vector<PendingSpawn> pendingSpawns_;

    // scenes
    std::int32_t sceneIndex_ = -1;
    std::uint32_t sceneLoad_ = 0;
    SceneState sceneState_ = SceneState::None;
    bool sceneActivated_ = false;
    bool ready_ = false;  // the session's scene and objects are here
    bool sceneAnnouncePending_ = false;

    std::uint64_t bytesSent_ = 0;
};

template <class F>
void NetworkRunner::Notify(F&& f) {
    Ref<NetworkRunner> self(this);
    const auto snapshot = receivers_;
    for (const Receiver& r : snapshot) {
        if (!self) return;
        auto alive = r.life.lock();
        if (!alive) continue;
        // One removed during this dispatch is skipped.
        bool still = false;
        for (const Receiver& x : receivers_) still = still || x.receiver == r.receiver;
        if (still) f(*r.receiver);
    }
}

}  // namespace engine
