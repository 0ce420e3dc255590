// The runner's life: connecting, the lobby, starting, the messages of the relay, players,
// callbacks and shutdown. Objects and state: NetworkRunnerObjects.cpp; scenes:
// NetworkRunnerScenes.cpp.
#include "engine/net/session/NetworkRunner.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"

namespace engine {

using protocol::Msg;

namespace {
// Translates why the connection ended into why the runner shuts down. Being closed by the relay
// and going over a limit become the same reason, and a cause without a case of its own counts as a
// lost connection.
ShutdownReason ReasonFor(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::ClosedByRemote:
        case DisconnectReason::OverLimit:
            return ShutdownReason::DisconnectedByRelay;
        case DisconnectReason::IncompatibleVersion:
            return ShutdownReason::IncompatibleVersion;
        default:
            return ShutdownReason::ConnectionLost;
    }
}
}  // namespace

void NetworkRunner::Construct(NetworkSettings settings) { settings_ = std::move(settings); }

void NetworkRunner::OnCreate() {
    World& world = GetWorld();
    // The runner has to outlive the scenes it loads, so its whole tree, from the root down, is
    // kept across loads.
    world.DontDestroyOnLoad(&Transform().Root().GetEntity());
    // The world keeps these functions, so they hold a Ref and look the runner up on every call;
    // once it is gone they do nothing.
    Ref<NetworkRunner> self(this);
    networkSystem_ = world.AddSystem(Phase::Network, [self] {
        if (NetworkRunner* r = self.Get()) r->NetworkPhase();
    });
    renderSystem_ = world.AddSystem(Phase::NetworkRender, [self] {
        if (NetworkRunner* r = self.Get()) r->RenderPhase();
    });
    sceneLoaded_ = world.OnSceneLoaded().Subscribe([self](Scene& scene) {
        NetworkRunner* r = self.Get();
        // Other scenes may load meanwhile, so only the awaited build index counts. The handler
        // just sets a flag, and the next NetworkPhase does the work at its fixed place in the
        // frame.
        if (r && r->sceneState_ == SceneState::Loading && scene.BuildIndex() == r->sceneIndex_)
            r->sceneActivated_ = true;
    });
    lastTime_ = world.GetTime().unscaledTime;
}

void NetworkRunner::OnDestroyed() {
    World& world = GetWorld();
    world.RemoveSystem(networkSystem_);
    world.RemoveSystem(renderSystem_);
    sceneLoaded_.Reset();
    // No later frame will finish the shutdown for a runner being destroyed, so it is carried out
    // here in full, and pending tasks and spawns still get their answer.
    if (state_ != State::ShutDown) {
        RequestShutdown(ShutdownReason::Ok);
        destroyOnShutdown_ = false;  // it is being destroyed already
        FinishShutdown();
    }
}

bool NetworkRunner::IsPlayerActive(PlayerRef p) const {
    return std::find(players_.begin(), players_.end(), p) != players_.end();
}

// ---- callbacks ----

void NetworkRunner::AddCallbacks(INetworkRunnerCallbacks* receiver) {
    if (!receiver) return;
    // Receivers are held without ownership, so each needs something that tells when it dies. For a
    // plain pointer that is the engine object's life token; the overload below uses the shared
    // pointer's own count.
    auto* object = dynamic_cast<engine::Object*>(receiver);
    if (!object) {
        Log::Error(
            "NetworkRunner::AddCallbacks: a receiver given by pointer must be an engine object; pass a "
            "shared pointer otherwise");
        return;
    }
    // Removing first keeps a receiver from being registered, and so called, twice. Registering
    // again moves it to the end of the list.
    RemoveCallbacks(receiver);
    receivers_.push_back({object->LifeToken(), receiver});
}

void NetworkRunner::AddCallbacks(const std::shared_ptr<INetworkRunnerCallbacks>& receiver) {
    if (!receiver) return;
    RemoveCallbacks(receiver.get());
    receivers_.push_back({std::weak_ptr<const void>(receiver), receiver.get()});
}

void NetworkRunner::RemoveCallbacks(INetworkRunnerCallbacks* receiver) {
    // Expired entries are swept out on the same pass, whichever receiver is being removed.
    std::erase_if(receivers_, [&](const Receiver& r) { return r.receiver == receiver || r.life.expired(); });
}

// Calls `f` on the plain simulation behaviours below the runner, then on the behaviours of spawned
// objects. Network behaviours are left out of the first group because they come in through their
// objects, and then only once those have spawned. The targets are gathered before the first call,
// so spawning or destroying inside `f` cannot disturb the loop.
void NetworkRunner::NotifySimulation(const std::function<void(SimulationBehaviour&)>& f) {
    std::vector<Ref<SimulationBehaviour>> targets;
    for (SimulationBehaviour* b : GetEntity().GetComponentsInChildren<SimulationBehaviour>())
        if (!dynamic_cast<NetworkBehaviour*>(b)) targets.emplace_back(b);
    for (const auto& ref : objects_) {
        NetworkObject* o = ref.Get();
        if (!o || !o->spawned_) continue;
        for (const auto& b : o->behaviours_)
            if (b) targets.emplace_back(b.Get());
    }
    Ref<NetworkRunner> self(this);
    for (const auto& t : targets) {
        // A callback may destroy the runner or a later target, so both are looked up again before
        // each call.
        if (!self) return;
        if (SimulationBehaviour* b = t.Get()) f(*b);
    }
}

void NetworkRunner::DeliverPlayerEvents() {
    // The queue is emptied before the first callback, so an event queued meanwhile waits for the
    // next delivery. If a callback asks for a shutdown, the remaining events are dropped.
    auto events = std::move(playerEvents_);
    playerEvents_.clear();
    for (const PlayerEvent& e : events) {
        if (shutdownReason_) return;
        if (e.joined) {
            Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerJoined(*this, e.player); });
            NotifySimulation([&](SimulationBehaviour& b) { b.PlayerJoined(e.player); });
        } else {
            Notify([&](INetworkRunnerCallbacks& c) { c.OnPlayerLeft(*this, e.player); });
            NotifySimulation([&](SimulationBehaviour& b) { b.PlayerLeft(e.player); });
        }
    }
}

// ---- connecting ----

bool NetworkRunner::Connect() {
    // Opens the transport once: a runner that joined a lobby starts its game over the same
    // connection. True means only that the transport exists; connected_ turns true later, when the
    // Connected event is polled.
    if (transport_) return true;
    if (!settings_.connect) {
        Log::Error("NetworkRunner: no way to reach the relay (Construct was not called with settings)");
        return false;
    }
    transport_ = settings_.connect();
    connected_ = false;
    if (!transport_) Log::Error("NetworkRunner: the transport could not be opened");
    return transport_ != nullptr;
}

Task<StartGameResult> NetworkRunner::JoinSessionLobby(std::string_view customLobbyName) {
    using R = StartGameResult;
    if (state_ == State::ShutDown || shutdownReason_)
        return Task<R>::FromResult(R::Failure(ShutdownReason::Error, "the runner has shut down"));
    if (state_ == State::Starting || state_ == State::Running)
        return Task<R>::FromResult(R::Failure(ShutdownReason::AlreadyRunning, "the runner is in a session"));
    if (lobbyTask_ || startTask_)
        return Task<R>::FromResult(
            R::Failure(ShutdownReason::Error, "another lobby join or start is under way"));
    if (!Connect()) {
        // A failure to open the transport also ends the runner, so a later attempt needs a new
        // one.
        RequestShutdown(ShutdownReason::ConnectionFailed);
        return Task<R>::FromResult(R::Failure(ShutdownReason::ConnectionFailed, "no transport to the relay"));
    }
    requestedLobby_ = protocol::CutName(customLobbyName);  // the relay refuses control characters
    // Tested after the cut, so a name of which nothing remains also falls back to the shared
    // lobby.
    if (requestedLobby_.empty()) requestedLobby_ = protocol::kSharedLobby;
    lobbyTask_.emplace();
    // Taken now because the source is moved out and reset when the answer arrives. The caller's
    // task is completed later, by OnLobbyJoined or by FailPending.
    auto task = lobbyTask_->GetTask();
    if (state_ == State::Idle) state_ = State::Connecting;
    // On an open connection no Connected event will come again, so the request is sent from here;
    // otherwise it waits for that event.
    if (connected_) OnConnected();
    return task;
}

Task<StartGameResult> NetworkRunner::StartGame(StartGameArgs args) {
    using R = StartGameResult;
    if (state_ == State::ShutDown || shutdownReason_)
        return Task<R>::FromResult(R::Failure(ShutdownReason::Error, "the runner has shut down"));
    if (state_ == State::Starting || state_ == State::Running)
        return Task<R>::FromResult(
            R::Failure(ShutdownReason::AlreadyRunning, "the runner is in a session already"));
    if (lobbyTask_ || startTask_)
        return Task<R>::FromResult(
            R::Failure(ShutdownReason::Error, "another lobby join or start is under way"));
    std::string invalid;
    // The count travels as 16 bits: 70000 would arrive as 4464, so it is refused here, before the
    // cast in OnConnected.
    if (args.playerCount < 0 || args.playerCount > 0xFFFF)
        invalid = Str("a player count of ", args.playerCount);
    else if (args.sceneIndex != StartGameArgs::kNoScene && GetWorld().SceneNameAt(args.sceneIndex).empty())
        invalid = Str("no scene at build index ", args.sceneIndex);
    if (!invalid.empty()) {
        // Invalid arguments shut the runner down, unlike the refusals above, which leave it as it
        // was.
        RequestShutdown(ShutdownReason::InvalidArguments);
        return Task<R>::FromResult(R::Failure(ShutdownReason::InvalidArguments, invalid));
    }
    if (!Connect()) {
        RequestShutdown(ShutdownReason::ConnectionFailed);
        return Task<R>::FromResult(R::Failure(ShutdownReason::ConnectionFailed, "no transport to the relay"));
    }
    startArgs_ = std::move(args);
    startTask_.emplace();
    auto task = startTask_->GetTask();
    state_ = State::Starting;
    if (connected_) OnConnected();
    return task;
}

// Sends whichever request is waiting. It runs on the Connected event, and again from
// JoinSessionLobby or StartGame when the connection is already up. Those two refuse to overlap, so
// at most one of the two tasks is set.
void NetworkRunner::OnConnected() {
    connected_ = true;
    WireWriter w;
    if (lobbyTask_) {
        protocol::Begin(w, Msg::JoinLobby);
        w.String(requestedLobby_);
        Send(w);
    } else if (startTask_ && startArgs_) {
        const StartGameArgs& a = *startArgs_;
        protocol::StartRequest req;
        // An absent name and an empty one mean the same: the relay is asked for a random session.
        const bool named = a.sessionName && !a.sessionName->empty();
        req.mode = named ? protocol::StartMode::Named : protocol::StartMode::Random;
        // Names as the relay takes them: no control characters, at most kMaxNameBytes.
        if (named) req.name = protocol::CutName(*a.sessionName);
        req.lobby = protocol::CutName(a.customLobbyName);
        req.hasGenerator = static_cast<bool>(a.sessionNameGenerator);
        req.playerCount = static_cast<std::uint16_t>(a.playerCount);
        req.isOpen = a.isOpen;
        req.isVisible = a.isVisible;
        req.sceneIndex = a.sceneIndex;
        req.properties = a.properties;
        protocol::Begin(w, Msg::StartGame);
        protocol::Write(w, req);
        Send(w);
    }
}

void NetworkRunner::Send(const WireWriter& w, Delivery delivery) {
    // Without a connection the message is dropped silently and not counted; nothing is queued for
    // later.
    if (!transport_ || !connected_) return;
    transport_->Send(kRelayPeer, w.Data(), delivery);
    bytesSent_ += w.Size();
}

void NetworkRunner::FailPending(ShutdownReason reason, const std::string& message) {
    startArgs_.reset();
    for (auto* slot : {&lobbyTask_, &startTask_}) {
        if (!*slot) continue;
        // The source is moved out and its slot emptied before the result is set, so code that runs
        // on completion finds no start or join under way.
        auto source = std::move(**slot);
        slot->reset();
        source.SetResult(StartGameResult::Failure(reason, message));
    }
}

void NetworkRunner::OnConnectionEnded(const TransportEvent& e) {
    connected_ = false;
    if (e.type == TransportEvent::Type::ConnectFailed) {
        // The shutdown is requested before anyone is told, so a receiver or a waiting caller that
        // tries to start again is refused. The pending task fails last, after the callbacks.
        RequestShutdown(ShutdownReason::ConnectionFailed);
        const std::string address(transport_ ? transport_->Address() : std::string_view());
        Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectFailed(*this, address, e.connectFailedReason); });
        FailPending(ShutdownReason::ConnectionFailed,
                    Str("the relay could not be reached (", ToString(e.connectFailedReason), ")"));
        return;
    }
    const ShutdownReason reason = ReasonFor(e.disconnectReason);
    RequestShutdown(reason);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnDisconnectedFromServer(*this, e.disconnectReason); });
    FailPending(reason, Str("the connection to the relay ended (", ToString(e.disconnectReason), ")"));
}

// ---- shutdown ----

void NetworkRunner::RequestShutdown(ShutdownReason reason) {
    if (state_ == State::ShutDown) return;
    if (!shutdownReason_) shutdownReason_ = reason;
    if (!shutdownSource_) {
        shutdownSource_.emplace();
        shutdownTask_ = shutdownSource_->GetTask();
    }
}

Task<void> NetworkRunner::Shutdown(bool destroyEntity, ShutdownReason reason) {
    if (state_ == State::ShutDown) {
        if (destroyEntity) engine::Destroy(&GetEntity());
        return shutdownTask_.Valid() ? shutdownTask_ : Task<void>::Completed();
    }
    // The wish to destroy the entity sticks: a later call with false does not take it back.
    // Repeated calls share one task.
    destroyOnShutdown_ = destroyOnShutdown_ || destroyEntity;
    RequestShutdown(reason);
    return shutdownTask_;
}

// Tears down in a fixed order: connection, objects, pending tasks, tables, failed spawns,
// OnShutdown and finally the shutdown task. Setting state_ first makes a nested call, say from a
// callback, return at once.
void NetworkRunner::FinishShutdown() {
    if (state_ == State::ShutDown) return;
    const ShutdownReason reason = shutdownReason_.value_or(ShutdownReason::Ok);
    state_ = State::ShutDown;
    if (transport_) {
        // When the other side ended the connection, connected_ is already false and there is
        // nobody to say goodbye to.
        if (connected_) transport_->Disconnect(kRelayPeer, DisconnectReason::ClosedByRemote);
        transport_.reset();
    }
    connected_ = false;
    DespawnAll();
    // Moved aside so that their completion callbacks run after the runner's own tables are
    // cleared.
    auto spawns = std::move(pendingSpawns_);
    pendingSpawns_.clear();
    FailPending(reason, Str("the runner shut down (", ToString(reason), ")"));
    players_.clear();
    playerObjects_.clear();
    playerEvents_.clear();
    ready_ = false;
    sceneState_ = SceneState::None;
    for (auto& s : spawns) {
        s.op.state_->status = NetworkSpawnOp::Status::Failed;
        if (s.completed) s.completed(s.op);
    }
    Notify([&](INetworkRunnerCallbacks& c) { c.OnShutdown(*this, reason); });
    if (destroyOnShutdown_) engine::Destroy(&GetEntity());
    // Completed last, so whoever awaits the shutdown finds OnShutdown already delivered.
    if (shutdownSource_) {
        auto source = std::move(*shutdownSource_);
        shutdownSource_.reset();
        source.SetResult();
    }
}

// ---- the frame ----

void NetworkRunner::NetworkPhase() {
    // One frame of networking: arrivals come first, so that ticks run on the newest state, and
    // sending comes last, so that what the ticks changed leaves in the same frame. Any step may
    // request a shutdown, hence the repeated tests. The transport is flushed even then, while
    // FinishShutdown, which drops it, waits until the end.
    if (state_ == State::ShutDown) return;
    inNetworkPhase_ = true;
    if (!shutdownReason_) Receive();
    if (!shutdownReason_ && sceneActivated_) OnSceneActivated();
    if (!shutdownReason_) RunPendingSpawns();
    const bool ticked = RunTicks();
    if (!shutdownReason_) FlushState(ticked ? StateFlush::Tick : StateFlush::SpawnsOnly);
    if (transport_) transport_->Flush();
    inNetworkPhase_ = false;
    if (shutdownReason_) FinishShutdown();
}

void NetworkRunner::Receive() {
    TransportEvent e;
    // The conditions are tested anew for each event, because handling one may request a shutdown;
    // events behind it stay unread.
    while (!shutdownReason_ && transport_ && transport_->Poll(e)) {
        switch (e.type) {
            case TransportEvent::Type::Connected:
                OnConnected();
                break;
            case TransportEvent::Type::ConnectFailed:
            case TransportEvent::Type::Disconnected:
                OnConnectionEnded(e);
                break;
            case TransportEvent::Type::Received:
                OnMessage(e.data);
                break;
        }
    }
}

// ---- messages ----

void NetworkRunner::OnMessage(const std::vector<std::uint8_t>& data) {
    WireReader r(data);
    Msg kind;
    if (!protocol::ReadHeader(r, kind)) {
        Log::Error("NetworkRunner: a malformed message, or one of another wire version, from the relay");
        return;
    }
    switch (kind) {
        case Msg::Part:
            return OnPart(r);
        case Msg::LobbyJoined:
            return OnLobbyJoined(r);
        case Msg::SessionList:
            return OnSessionList(r);
        case Msg::StartFailed:
            return OnStartFailed(r);
        case Msg::NameRequest:
            return OnNameRequest(r);
        case Msg::Joined:
            return OnJoined(r);
        case Msg::PlayerJoined:
            return OnPlayerJoined(r);
        case Msg::PlayerLeft:
            return OnPlayerLeft(r);
        case Msg::MasterChanged:
            return OnMasterChanged(r);
        case Msg::SessionFlags:
            return OnSessionFlags(r);
        case Msg::SceneLoad:
            return OnSceneLoad(r);
        case Msg::Snapshot:
            return OnSnapshot(r);
        case Msg::SpawnFrom:
            return OnSpawnFrom(r);
        case Msg::DespawnFrom:
            return OnDespawnFrom(r);
        case Msg::StateFrom:
        case Msg::StateUpdateFrom:
            return OnStateFrom(r, kind == Msg::StateFrom);
        case Msg::RpcFrom:
            return OnRpcFrom(r);
        case Msg::AuthorityChanged:
            return OnAuthorityChanged(r);
        case Msg::PlayerObject:
            return OnPlayerObject(r);
        default:
            Log::Error(Str("NetworkRunner: a message of kind ", int(kind), " that the relay does not send"));
            return;
    }
}

void NetworkRunner::Malformed(Msg kind) {
    Log::Error(Str("NetworkRunner: a malformed message of kind ", int(kind), " from the relay"));
}

// Reads a message that holds a player and nothing more. None stands for failure, already logged,
// so callers just return on it.
PlayerRef NetworkRunner::ReadPlayer(WireReader& r, Msg kind) {
    const PlayerRef p = PlayerRef::FromId(r.I32());
    if (r.AtEnd() && !p.IsNone()) return p;
    Malformed(kind);
    return PlayerRef::None();
}

void NetworkRunner::OnPart(WireReader& r) {
    // A large message comes in pieces, one after the other on the reliable stream.
    const bool last = r.Bool();
    const auto piece = r.Rest();
    // The limit covers the pieces gathered so far plus this one, which bounds the buffer even if
    // no last piece comes. After a failure the next piece starts from an empty buffer.
    if (!r.Ok() || partial_.size() + piece.size() > protocol::kMaxWholeBytes) {
        partial_.clear();
        return Malformed(Msg::Part);
    }
    partial_.insert(partial_.end(), piece.begin(), piece.end());
    if (!last) return;
    const std::vector<std::uint8_t> whole = std::move(partial_);
    partial_.clear();
    // The byte at index 1 is the message's kind. A Part inside a Part is refused, so OnMessage is
    // re-entered one level deep at most.
    if (whole.size() >= 2 && whole[1] == static_cast<std::uint8_t>(Msg::Part)) return Malformed(Msg::Part);
    OnMessage(whole);
}

void NetworkRunner::OnLobbyJoined(WireReader& r) {
    std::string lobby = r.String(protocol::kMaxNameBytes);
    if (!r.AtEnd()) return Malformed(Msg::LobbyJoined);
    lobby_ = std::move(lobby);
    // Only a runner not yet in a session changes state; one already in a lobby keeps InLobby and
    // just takes the new name.
    if (state_ == State::Connecting || state_ == State::Idle) state_ = State::InLobby;
    if (lobbyTask_) {
        auto source = std::move(*lobbyTask_);
        lobbyTask_.reset();
        source.SetResult(StartGameResult::Success());
    }
}

void NetworkRunner::OnSessionList(WireReader& r) {
    // Read only to step over it; the list is passed on without the lobby's name.
    r.String(protocol::kMaxNameBytes);
    const std::uint16_t n = r.U16();
    std::vector<SessionInfo> list;
    // A count larger than the message can hold ends at the first failed read, and the list is then
    // rejected as a whole.
    for (std::uint16_t i = 0; i < n && r.Ok(); ++i) {
        list.emplace_back();
        protocol::ReadSessionInfo(r, list.back());
    }
    if (!r.AtEnd()) return Malformed(Msg::SessionList);
    Notify([&](INetworkRunnerCallbacks& c) { c.OnSessionListUpdated(*this, list); });
}

void NetworkRunner::OnStartFailed(WireReader& r) {
    const std::uint8_t reason = r.U8();
    std::string message = r.String();
    // The number is checked against the last reason before it is cast to the enum.
    if (!r.AtEnd() || reason > static_cast<std::uint8_t>(ShutdownReason::Last))
        return Malformed(Msg::StartFailed);
    RequestShutdown(static_cast<ShutdownReason>(reason));
    // Failing the start here gives the caller the relay's own message; FinishShutdown would
    // otherwise fail it with a general one.
    FailPending(static_cast<ShutdownReason>(reason), message);
}

void NetworkRunner::OnNameRequest(WireReader& r) {
    if (!r.AtEnd() || !startArgs_ || !startArgs_->sessionNameGenerator) return Malformed(Msg::NameRequest);
    std::string name;
    // The generator is the game's code and may throw. The exception is logged and the answer still
    // goes out, with an empty name.
    try {
        name = startArgs_->sessionNameGenerator();
    } catch (const std::exception& e) {
        Log::Exception(e, "session name generator");
    }
    WireWriter w;
    protocol::Begin(w, Msg::CreateSession);
    w.String(protocol::CutName(name));
    Send(w);
}

void NetworkRunner::OnSessionFlags(WireReader& r) {
    const bool open = r.Bool();
    const bool visible = r.Bool();
    if (!r.AtEnd()) return Malformed(Msg::SessionFlags);
    session_.isOpen = open;
    session_.isVisible = visible;
}

void NetworkRunner::OnJoined(WireReader& r) {
    protocol::JoinedInfo j;
    protocol::Read(r, j);
    if (!r.AtEnd() || j.local.IsNone()) {
        Log::Error("NetworkRunner: a malformed join answer from the relay");
        return;
    }
    // The join answer replaces whatever was known of the session, and the runner counts as Running
    // before receivers hear of it. OnConnectedToServer comes first, then the start task completes,
    // and the scene load begins last.
    session_ = j.session;
    local_ = j.local;
    master_ = j.master;
    players_ = j.players;
    playerObjects_.clear();
    playerEvents_.clear();
    // Players already present are queued as joins, to be delivered once ready_ is set and the
    // scene's objects are there.
    for (PlayerRef p : players_) playerEvents_.push_back({true, p});
    tick_ = j.tick;
    // Starting the clock anew keeps the time spent connecting from being caught up as a burst of
    // ticks.
    accumulator_ = 0;
    lastTime_ = GetWorld().GetTime().unscaledTime;
    nextSerial_ = 1;
    state_ = State::Running;
    ready_ = false;
    sceneIndex_ = -1;
    sceneLoad_ = j.sceneLoad;
    sceneState_ = SceneState::None;
    startArgs_.reset();
    Notify([&](INetworkRunnerCallbacks& c) { c.OnConnectedToServer(*this); });
    if (startTask_) {
        auto source = std::move(*startTask_);
        startTask_.reset();
        source.SetResult(StartGameResult::Success());
    }
    // A callback above may have asked for a shutdown, and a negative index means there is no scene
    // to load yet.
    if (!shutdownReason_ && j.sceneIndex >= 0) BeginSceneLoad(j.sceneIndex, j.sceneLoad);
}

void NetworkRunner::OnPlayerJoined(WireReader& r) {
    const PlayerRef p = ReadPlayer(r, Msg::PlayerJoined);
    // A player already listed, for instance by the join answer, is not announced twice.
    if (p.IsNone() || IsPlayerActive(p)) return;
    players_.push_back(p);
    session_.playerCount = static_cast<int>(players_.size());
    playerEvents_.push_back({true, p});
    if (ready_) DeliverPlayerEvents();
}

void NetworkRunner::OnPlayerLeft(WireReader& r) {
    const PlayerRef p = ReadPlayer(r, Msg::PlayerLeft);
    if (p.IsNone() || !IsPlayerActive(p)) return;
    std::erase(players_, p);
    playerObjects_.erase(p);
    session_.playerCount = static_cast<int>(players_.size());
    // Before ready_ is set the event waits in the queue, so a player who joins and leaves during
    // loading is still reported, in that order.
    playerEvents_.push_back({false, p});
    if (ready_) DeliverPlayerEvents();
}

void NetworkRunner::OnMasterChanged(WireReader& r) {
    const PlayerRef p = ReadPlayer(r, Msg::MasterChanged);
    if (p.IsNone()) return;
    master_ = p;
    // A master that left before giving the scene's objects: the new master gives them.
    if (IsSharedModeMasterClient() && sceneState_ == SceneState::Loaded && !ready_) EstablishScene();
}

// Only asks the relay. session_ stays unchanged until the SessionFlags message arrives, so reading
// the flag right after this call gives the old value.
void NetworkRunner::SetSessionFlag(protocol::SessionFlag flag, bool value) {
    if (!IsSharedModeMasterClient()) {
        Log::Warning("NetworkRunner: only the master client opens, closes, shows or hides the session");
        return;
    }
    WireWriter w;
    protocol::Begin(w, Msg::SetSessionFlag);
    w.U8(static_cast<std::uint8_t>(flag));
    w.Bool(value);
    Send(w);
}

}  // namespace engine
