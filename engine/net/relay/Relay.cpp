/*
 * Runs a session server without game logic: it groups clients into lobbies and sessions, stores
 * the last keyframe of the objects and forwards states and calls between members. Update() polls
 * the transport, charges each message to its sender's limits and passes it through OnMessage to
 * one handler; queued drops follow, and changed session lists go out at the end. A member becomes
 * ready with its snapshot; until then it gets session news only, and calls for it wait in `held`.
 * Sessions point at Client entries, so a client must leave its session before its entry is erased.
 */
#include "engine/net/relay/Relay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

using protocol::Msg;

namespace {
// A name as the log shows it: quoted, with control characters, quotes and backslashes escaped, so
// that no name can forge a line.
std::string Quoted(std::string_view name) {
    std::string out = "'";
    for (char ch : name) {
        // A plain char may be signed, and bytes from 0x80 up would then compare as less than 0x20
        // and be escaped. With the cast a newline becomes \x0A while UTF-8 text passes unchanged.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || ch == '\'' || ch == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "'";
}

// Builds a message of one kind and one 32-bit value, the form shared by player joined, player left
// and master changed.
std::vector<std::uint8_t> Simple(Msg kind, std::int32_t value) {
    WireWriter w(8);
    protocol::Begin(w, kind);
    w.I32(value);
    return w.Take();
}
}  // namespace

Relay::Relay(std::unique_ptr<Transport> transport, std::shared_ptr<Clock> clock, RelayConfig config)
    : transport_(std::move(transport)),
      clock_(std::move(clock)),
      config_(std::move(config)),
      random_(config_.seed) {}

Relay::~Relay() = default;

std::optional<SessionInfo> Relay::FindSession(const std::string& name) const {
    auto it = sessions_.find(name);
    if (it == sessions_.end()) return std::nullopt;
    return it->second->info;
}

void Relay::Update() {
    if (!transport_) return;
    TransportEvent e;
    // The cap bounds the work of one call, and the rest waits for the next. The count is tested
    // before Poll(), so no event is taken from the transport and then left unhandled.
    for (int handled = 0; handled < kMaxEventsPerUpdate && transport_->Poll(e); ++handled) {
        switch (e.type) {
            case TransportEvent::Type::Connected:
                // Only this line creates a client, so a message from a peer without an entry is
                // ignored below.
                clients_[e.peer].peer = e.peer;
                break;
            case TransportEvent::Type::Disconnected:
                OnDisconnect(e.peer, e.disconnectReason);
                break;
            case TransportEvent::Type::ConnectFailed:
                break;
            case TransportEvent::Type::Received: {
                auto it = clients_.find(e.peer);
                // WithinLimits may drop the client and erase its entry. It then returns false, and
                // the && keeps OnMessage from using the dead reference.
                if (it != clients_.end() && WithinLimits(it->second, e.data.size()))
                    OnMessage(it->second, e.data);
                // Drops that a handler queued run here, after it has returned and no longer uses
                // its Client or Session.
                DropPending();
                break;
            }
        }
    }
    // Lists wait until the events are handled, so ten joins in one lobby lead to one list per
    // waiting client instead of ten.
    SendLists();
    transport_->Flush();
}

// Counts messages and bytes per window of one second; a negative start marks a client that has not
// sent anything yet. A window opened at 10.0 covers messages until just before 11.0, and if the
// next one comes at 12.5 the new window starts there. A message that exactly reaches a limit
// passes, and the one beyond it closes the connection.
bool Relay::WithinLimits(Client& c, std::size_t bytes) {
    const double now = clock_->Now();
    if (c.windowStart < 0 || now - c.windowStart >= 1.0) {
        // This summary belongs to the window that has ended, so it has to be written before the
        // counters are cleared.
        if (c.unloggedRefusals > 0)
            Log::Warning(Str("relay: refused ", c.unloggedRefusals, " more messages from ", Who(c),
                             " in its last second (not logged one by one)"));
        c.windowStart = now;
        c.windowMessages = 0;
        c.windowBytes = 0;
        c.windowRefusals = 0;
        c.unloggedRefusals = 0;
    }
    ++c.windowMessages;
    c.windowBytes += bytes;
    if (c.windowMessages <= config_.maxMessagesPerSecond && c.windowBytes <= config_.maxBytesPerSecond)
        return true;
    Refuse(c,
           Str("more than ", config_.maxMessagesPerSecond, " messages or ", config_.maxBytesPerSecond,
               " bytes in a second; closing the connection"),
           true);
    Drop(c, DisconnectReason::OverLimit);
    return false;
}

void Relay::Drop(Client& c, DisconnectReason reason) {
    // The id is copied because OnDisconnect erases the client behind `c`, which no caller may
    // touch afterwards. A Disconnected event that arrives later for this peer finds no entry and
    // does nothing.
    const PeerId peer = c.peer;
    transport_->Disconnect(peer, reason);
    OnDisconnect(peer, reason);
}

void Relay::DropPending() {
    // The queue is taken over before the walk, so a drop queued meanwhile waits for the next call
    // instead of upsetting the loop. Each peer is looked up again because it may be queued twice
    // or be gone already.
    auto drops = std::move(toDrop_);
    // A moved-from container is valid but its content is unspecified; clearing it makes it surely
    // empty.
    toDrop_.clear();
    for (const auto& [peer, reason] : drops)
        if (auto it = clients_.find(peer); it != clients_.end()) Drop(it->second, reason);
}

void Relay::Event(const std::string& line) const {
    if (config_.logSessionEvents) Log::Info("relay: " + line);
}

std::string Relay::Who(const Client& c) const {
    std::string who = "peer " + std::to_string(c.peer);
    if (c.session) who += " (player " + c.player.ToString() + " in " + Quoted(c.session->info.name) + ")";
    return who;
}

// Logs the first refusals of a window one by one and counts the others for the summary in
// WithinLimits. Too many refusals in one window close the connection, but through DropLater,
// because the caller still holds `c`.
void Relay::Refuse(Client& c, std::string_view what, bool error) {
    if (++c.windowRefusals <= kRefusalLinesPerSecond) {
        const std::string line = Str("relay: refused ", what, " from ", Who(c));
        error ? Log::Error(line) : Log::Warning(line);
    } else {
        ++c.unloggedRefusals;
    }
    // Testing for equality makes this happen once per window: with a limit of 20 it is the 21st
    // refusal. The unlogged count is cleared because the line above it already reports the flood.
    if (c.windowRefusals == config_.maxRefusalsPerSecond + 1) {
        Log::Error(Str("relay: ", Who(c), " sent more than ", config_.maxRefusalsPerSecond,
                       " refused messages in a second; closing the connection"));
        c.unloggedRefusals = 0;
        DropLater(c, DisconnectReason::OverLimit);
    }
}

// For a well-formed request that would take a session or player past its limits. One such request
// ends the connection, whatever the refusal count.
void Relay::RefuseOverLimit(Client& c, std::string_view what) {
    Log::Error(Str("relay: refused ", what, " from ", Who(c), "; closing the connection"));
    DropLater(c, DisconnectReason::OverLimit);
}

bool Relay::Send(const Client& c, const std::vector<std::uint8_t>& msg) {
    if (msg.size() <= protocol::kMaxMessageBytes)
        return transport_->Send(c.peer, msg, Delivery::ReliableOrdered);
    bool sent = true;
    // The parts travel on the same reliable ordered channel, so they arrive in sequence. Send
    // stands to the left of &&, so the remaining parts are still sent after one fails, and the
    // result is true only if all went out.
    for (const auto& part : protocol::InParts(msg))
        sent = transport_->Send(c.peer, part, Delivery::ReliableOrdered) && sent;
    return sent;
}

void Relay::Broadcast(Session& s, const std::vector<std::uint8_t>& msg, const Client* except, bool readyOnly,
                      bool holdForLoading) {
    // Object traffic skips members that are not ready, since their snapshot will show its outcome.
    // A remote call leaves no trace in a snapshot, so holdForLoading queues it for them instead.
    for (Client* m : s.members) {
        if (m == except) continue;
        if (m->ready || !readyOnly) {
            Send(*m, msg);
        } else if (holdForLoading) {
            Hold(*m, msg);
        }
    }
}

void Relay::Hold(Client& c, std::vector<std::uint8_t> msg) {
    // At the limit the oldest call makes room for the newest: with room for 3, calls 1 to 4 leave
    // 2, 3 and 4.
    if (c.held.size() >= config_.maxHeldCalls) {
        c.held.erase(c.held.begin());
        if (c.droppedHeld++ == 0)  // one line, the count when it is ready: a line a call would flood the log
            Log::Warning(Str("relay: dropped the oldest call held for loading ", Who(c)));
    }
    c.held.push_back(std::move(msg));
}

void Relay::OnMessage(Client& c, const std::vector<std::uint8_t>& data) {
    if (data.size() > protocol::kMaxMessageBytes) {
        Refuse(c,
               Str("an oversized message (", data.size(), " bytes, the limit is ", protocol::kMaxMessageBytes,
                   "); closing the connection"),
               true);
        return Drop(c, DisconnectReason::OverLimit);
    }
    // The version is compared before the header is parsed, so a client of another version learns
    // the reason from the disconnect instead of collecting malformed messages. An empty message
    // has no version byte and is left to ReadHeader.
    if (!data.empty() && data[0] != protocol::kVersion) {
        Refuse(c,
               Str("a message of wire version ", int(data[0]), " (this relay speaks ",
                   int(protocol::kVersion), "); closing the connection"),
               true);
        return Drop(c, DisconnectReason::IncompatibleVersion);
    }
    WireReader r(data);
    Msg kind;
    if (!protocol::ReadHeader(r, kind)) {
        Refuse(c, "a malformed message", true);
        return;
    }
    // Taken before a handler reads on, so that states and calls can be forwarded exactly as the
    // sender wrote them.
    const std::span<const std::uint8_t> body = r.Rest();
    switch (kind) {
        case Msg::JoinLobby:
            HandleJoinLobby(c, r);
            break;
        case Msg::StartGame:
            HandleStart(c, r);
            break;
        case Msg::CreateSession:
            HandleCreate(c, r);
            break;
        case Msg::SetSessionFlag:
            HandleSessionFlag(c, r);
            break;
        case Msg::LoadScene:
            HandleLoadScene(c, r);
            break;
        case Msg::SceneLoaded:
            HandleSceneLoaded(c, r);
            break;
        case Msg::Spawn:
            HandleSpawn(c, r);
            break;
        case Msg::Despawn:
            HandleDespawn(c, r);
            break;
        case Msg::State:
        case Msg::StateUpdate:
            HandleState(c, r, body, kind == Msg::State);
            break;
        case Msg::Rpc:
            HandleRpc(c, r, body, data.size());
            break;
        case Msg::SetPlayerObject:
            HandlePlayerObject(c, r);
            break;
        default:
            Refuse(c, Str("a message of kind ", int(kind), " that clients do not send"), true);
            break;
    }
}

// ---- lobby and matchmaking ----

void Relay::RefuseName(Client& c, std::string_view what) {
    // The refusal counts toward the client's limit, while the failure reply tells the client why
    // its request came to nothing.
    Refuse(c, Str("a ", what, " name with control characters"));
    Fail(c, ShutdownReason::InvalidArguments, Str("a ", what, " name may not hold control characters"));
}

void Relay::Fail(Client& c, ShutdownReason reason, std::string message) {
    WireWriter w;
    protocol::Begin(w, Msg::StartFailed);
    w.U8(static_cast<std::uint8_t>(reason));
    w.String(message);
    Send(c, w.Data());
}

void Relay::LeaveLobby(Client& c) {
    if (!c.inLobby) return;
    auto it = lobbies_.find(c.lobby);
    if (it != lobbies_.end()) {
        it->second.erase(c.peer);
        // Lobby names come from clients, so an empty lobby is erased together with its last sent
        // list; otherwise both maps would grow with every name used.
        if (it->second.empty()) {
            lobbies_.erase(it);
            sentLists_.erase(c.lobby);
        }
    }
    c.inLobby = false;
}

void Relay::HandleJoinLobby(Client& c, WireReader& r) {
    std::string lobby = r.String(protocol::kMaxNameBytes);
    if (!r.AtEnd()) return Refuse(c, "a malformed lobby join", true);
    if (c.session) return Fail(c, ShutdownReason::AlreadyRunning, "already in a session");
    if (!protocol::IsPrintableName(lobby)) return RefuseName(c, "lobby");
    if (lobby.empty()) lobby = protocol::kSharedLobby;
    // This has to come before c.lobby is overwritten, because LeaveLobby finds the old entry by
    // that name.
    LeaveLobby(c);
    c.inLobby = true;
    c.lobby = lobby;
    lobbies_[lobby].insert(c.peer);
    WireWriter w;
    protocol::Begin(w, Msg::LobbyJoined);
    w.String(lobby);
    Send(c, w.Data());
    auto list = ListOf(lobby);
    Send(c, ListMessage(lobby, list));
    sentLists_[lobby] = std::move(list);
}

bool Relay::Matches(const Session& s, const protocol::StartRequest& req, const std::string& lobby) const {
    const SessionInfo& i = s.info;
    // A hidden session is never matched, though a named start can still join it. Each requested
    // property must be present and equal, and extra ones do not matter: a request for mode 2 fits
    // a session with mode 2 and map 5, but not one that lacks mode. A request without properties
    // fits every open, visible session of the lobby with a free seat.
    if (i.lobby != lobby || !i.isOpen || !i.isVisible || i.playerCount >= i.maxPlayers) return false;
    for (const auto& [key, value] : req.properties) {
        auto it = i.properties.find(key);
        if (it == i.properties.end() || !(it->second == value)) return false;
    }
    return true;
}

std::string Relay::MakeName() {
    // Draws until the name is free; 42 gives session-0000002a. The text takes 16 characters and a
    // terminator, which fits the buffer.
    while (true) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "session-%08x", random_.NextUInt32());
        if (!sessions_.count(buf)) return buf;
    }
}

// A named start joins that session or creates it. Other starts join the oldest match, or else
// create a session under a name from the client's generator or from MakeName(). Names are unique
// across the whole relay, so a named start finds its session whatever lobby it asks for.
void Relay::HandleStart(Client& c, WireReader& r) {
    protocol::StartRequest req;
    protocol::Read(r, req);
    if (!r.AtEnd() || req.mode == protocol::StartMode::CreateGenerated)
        return Refuse(c, "a malformed start", true);
    // A pending creation blocks further starts. Otherwise a client could join one session and
    // then, by answering the name request, create and join a second.
    if (c.session || c.pendingCreate) return Fail(c, ShutdownReason::AlreadyRunning, "already in a session");
    if (!protocol::IsPrintableName(req.name) || !protocol::IsPrintableName(req.lobby))
        return RefuseName(c, "session or lobby");
    if (req.playerCount > config_.maxPlayerCount)
        return Fail(c, ShutdownReason::InvalidArguments,
                    Str("a player count of ", req.playerCount, " is above the relay's limit of ",
                        config_.maxPlayerCount));
    const std::string lobby = req.lobby.empty() ? std::string(protocol::kSharedLobby) : req.lobby;
    if (req.mode == protocol::StartMode::Named) {
        if (req.name.empty())
            return Fail(c, ShutdownReason::InvalidArguments, "a named start without a name");
        auto it = sessions_.find(req.name);
        if (it == sessions_.end()) return CreateAndJoin(c, req.name, req);
        Session& s = *it->second;
        if (s.info.playerCount >= s.info.maxPlayers)
            return Fail(c, ShutdownReason::SessionFull, "the session '" + req.name + "' is full");
        if (!s.info.isOpen)
            return Fail(c, ShutdownReason::SessionClosed, "the session '" + req.name + "' is closed");
        return Join(c, s);
    }
    // The creation number decides, not the order of the map: among matching sessions 5, 3 and 7
    // the client joins 3.
    Session* best = nullptr;
    for (auto& [name, s] : sessions_)
        if (Matches(*s, req, lobby) && (!best || s->created < best->created)) best = s.get();
    if (best) return Join(c, *best);
    if (req.hasGenerator) {
        // The request waits here until HandleCreate receives the name. Nothing is reserved
        // meanwhile, so name and session limits are checked when the answer comes.
        c.pendingCreate = req;
        WireWriter w;
        protocol::Begin(w, Msg::NameRequest);
        Send(c, w.Data());
        return;
    }
    CreateAndJoin(c, MakeName(), req);
}

void Relay::HandleCreate(Client& c, WireReader& r) {
    std::string name = r.String(protocol::kMaxNameBytes);
    if (!r.AtEnd()) return Refuse(c, "a malformed session creation", true);
    if (!c.pendingCreate) return Refuse(c, "a session creation it was not asked for");
    // Copied and cleared before the checks, so one name request permits one answer; after a
    // failure the client has to start again.
    const protocol::StartRequest req = *c.pendingCreate;
    c.pendingCreate.reset();
    if (name.empty()) return Fail(c, ShutdownReason::InvalidArguments, "the generated session name is empty");
    if (!protocol::IsPrintableName(name)) return RefuseName(c, "generated session");
    // Unlike a named start, a generated name that is taken fails instead of joining that session.
    if (sessions_.count(name))
        return Fail(c, ShutdownReason::SessionNameTaken, "a session named '" + name + "' exists already");
    CreateAndJoin(c, name, req);
}

void Relay::CreateAndJoin(Client& c, const std::string& name, const protocol::StartRequest& req) {
    if (sessions_.size() >= config_.maxSessions)
        return Fail(c, ShutdownReason::RelayFull,
                    Str("the relay holds its limit of ", config_.maxSessions, " sessions"));
    auto s = std::make_unique<Session>();
    s->info.name = name;
    s->info.region = config_.region;
    s->info.lobby = req.lobby.empty() ? std::string(protocol::kSharedLobby) : req.lobby;
    s->info.maxPlayers = req.playerCount == 0 ? protocol::kDefaultPlayerCount : req.playerCount;
    s->info.isOpen = req.isOpen;
    s->info.isVisible = req.isVisible;
    s->info.properties = req.properties;
    s->created = nextCreated_++;
    s->createdAt = clock_->Now();
    // A session that begins with a scene treats it as load 1. It stays unestablished until the
    // master reports the scene's objects, so Join() does not make its players ready yet.
    if (req.sceneIndex >= 0) {
        s->sceneIndex = req.sceneIndex;
        s->sceneLoad = 1;
        s->established = false;
    }
    // Taken before the move, which leaves `s` null; the session object itself does not move.
    Session& ref = *s;
    sessions_[name] = std::move(s);
    Event(Str("session ", Quoted(name), " created in lobby ", Quoted(ref.info.lobby), " (region ",
              ref.info.region, ", up to ", ref.info.maxPlayers, " players)"));
    Join(c, ref);
}

void Relay::Join(Client& c, Session& s) {
    // Ids are given out once per session and not reused, so a late message about a player who left
    // cannot point at a newcomer. They can therefore run out while seats are free.
    if (s.nextPlayer > NetworkId::kMaxPlayerId)
        return Fail(c, ShutdownReason::SessionFull,
                    "the session '" + s.info.name + "' has had too many players");
    LeaveLobby(c);
    c.session = &s;
    c.player = PlayerRef::FromId(s.nextPlayer++);
    c.ready = false;
    c.loadedScene = 0;
    s.members.push_back(&c);
    if (s.master.IsNone()) s.master = c.player;
    s.info.playerCount = static_cast<int>(s.members.size());
    MarkLobby(s.info.lobby);
    Event(Str("player ", c.player.ToString(), " (peer ", c.peer, ") joined ", Quoted(s.info.name), " (",
              s.info.playerCount, "/", s.info.maxPlayers, ")"));

    protocol::JoinedInfo j;
    j.session = s.info;
    j.local = c.player;
    j.master = s.master;
    // The newcomer is a member by now and finds itself in this list, so PlayerJoined goes to the
    // others only.
    for (Client* m : s.members) j.players.push_back(m->player);
    j.tick = TickOf(s);
    j.sceneIndex = s.sceneIndex;
    j.sceneLoad = s.sceneLoad;
    WireWriter w;
    protocol::Begin(w, Msg::Joined);
    protocol::Write(w, j);
    Send(c, w.Data());
    Broadcast(s, Simple(Msg::PlayerJoined, c.player.PlayerId()), &c, false);
    // With no scene to load the snapshot follows at once. Otherwise the client becomes ready
    // through HandleSceneLoaded.
    if (s.sceneIndex < 0) MakeReady(c);
}

std::uint32_t Relay::TickOf(const Session& s) const {
    // Derived from the session's age, so the tick does not depend on how often Update() runs.
    // Ticks start at 1: at 60 per second, an age of 2.5 seconds gives 1 + 150 = 151.
    return 1u + static_cast<std::uint32_t>((clock_->Now() - s.createdAt) * protocol::kTickRate);
}

// Needs a client that is in a session. The snapshot goes first, then the client is marked ready,
// then its held calls follow, because those calls may name objects it knows only from the
// snapshot.
void Relay::MakeReady(Client& c) {
    Session& s = *c.session;
    protocol::SnapshotInfo snap;
    snap.sceneLoad = s.sceneLoad;
    snap.tick = TickOf(s);
    std::vector<const Object*> ordered;
    for (const auto& [id, o] : s.objects) ordered.push_back(&o);
    // Sorting by store order lets the client create the objects in the order in which they were
    // spawned, whatever the order of the map.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (const Object* o : ordered) snap.objects.push_back(o->record);
    for (const auto& [player, id] : s.playerObjects) snap.playerObjects.emplace_back(player, id);
    WireWriter w;
    protocol::Begin(w, Msg::Snapshot);
    protocol::Write(w, snap);
    if (!Send(c, w.Data())) {
        // Without its snapshot the peer would wait for ever: it goes, and may join again.
        Log::Error(Str("relay: the snapshot of ", w.Size(), " bytes could not be sent to ", Who(c),
                       "; closing the connection"));
        return DropLater(c, DisconnectReason::ConnectionLost);
    }
    c.ready = true;
    for (const auto& msg : c.held) Send(c, msg);
    c.held.clear();
    // Hold() has already reported the first loss, so a total is logged only when there were more.
    if (c.droppedHeld > 1)
        Log::Warning(Str("relay: dropped ", c.droppedHeld, " calls held for ", Who(c), " while it loaded"));
    c.droppedHeld = 0;
}

void Relay::HandleSessionFlag(Client& c, WireReader& r) {
    const std::uint8_t flag = r.U8();
    const bool value = r.Bool();
    // Flag 0 is open and flag 1 is visible.
    if (!r.AtEnd() || flag > 1) return Refuse(c, "a malformed session flag", true);
    if (!c.session || c.player != c.session->master)
        return Refuse(c, "a session flag change by a non-master");
    Session& s = *c.session;
    (flag == 0 ? s.info.isOpen : s.info.isVisible) = value;
    // Both values go to every member, the sender included, so their copies agree with the relay's
    // whichever flag changed.
    WireWriter w;
    protocol::Begin(w, Msg::SessionFlags);
    w.Bool(s.info.isOpen);
    w.Bool(s.info.isVisible);
    Broadcast(s, w.Data(), nullptr, false);
    MarkLobby(s.info.lobby);
}

// ---- scenes ----

void Relay::HandleLoadScene(Client& c, WireReader& r) {
    const std::int32_t index = r.I32();
    if (!r.AtEnd() || index < 0) return Refuse(c, "a malformed scene load", true);
    if (!c.session || c.player != c.session->master) return Refuse(c, "a scene load by a non-master");
    Session& s = *c.session;
    s.sceneIndex = index;
    // The new number makes reports of earlier loads stale, even when the same scene index is
    // loaded again.
    s.sceneLoad++;
    s.established = false;
    // Spawned objects go along with the scene's own. Erase() is not run for them, so the usage
    // totals are reset by hand, and held calls are cleared because they name objects that no
    // longer exist.
    s.objects.clear();
    s.playerObjects.clear();
    s.usage = {};
    s.spawnerUsage.clear();
    for (Client* m : s.members) {
        m->ready = false;
        m->held.clear();
    }
    WireWriter w;
    protocol::Begin(w, Msg::SceneLoad);
    w.I32(index);
    w.U32(s.sceneLoad);
    Broadcast(s, w.Data(), nullptr, false);
}

// The master's first report with states establishes the scene. Suppose another player finishes
// first: it gets loadedScene set and waits. When the master reports the same load, its objects are
// stored and the waiting player receives its snapshot. Players who finish later get theirs at
// once.
void Relay::HandleSceneLoaded(Client& c, WireReader& r) {
    const std::uint32_t load = r.U32();
    const bool hasStates = r.Bool();
    std::vector<std::pair<NetworkId, std::vector<std::uint32_t>>> states;
    if (hasStates) {
        const std::uint16_t n = r.U16();
        if (n > NetworkId::kMaxSceneObjects) r.Fail();
        for (std::uint16_t i = 0; i < n && r.Ok(); ++i) {
            const NetworkId id = NetworkId::FromRaw(r.U32());
            const std::uint16_t words = r.U16();
            // A failed reader ends the loop, and the report is refused as a whole before any
            // object is stored.
            if (!id.IsSceneObject() || words > protocol::kMaxWords) r.Fail();
            states.emplace_back(id, std::vector<std::uint32_t>{});
            r.Words(words, states.back().second);
        }
    }
    if (!r.AtEnd()) return Refuse(c, "a malformed scene report", true);
    if (!c.session) return Refuse(c, "a scene report outside a session");
    Session& s = *c.session;
    if (load != s.sceneLoad) return;  // an earlier load, overtaken by a newer one
    c.loadedScene = load;
    if (hasStates && c.player == s.master && !s.established) {
        // The whole scene is measured before the first Store(), so a scene over the limit leaves
        // no objects behind. It is checked against the session's limits only, as scene objects
        // have no spawner.
        std::size_t bytes = 0;
        for (const auto& [id, words] : states) bytes += words.size() * 4;
        std::string why;
        if (!Fits(s, nullptr, states.size(), bytes, why))
            return RefuseOverLimit(c, Str("a scene of ", states.size(), " objects (", why, ")"));
        for (auto& [id, words] : states) {
            protocol::ObjectRecord record;
            record.id = id;
            record.stateAuthority = s.master;
            record.words = std::move(words);
            Store(s, std::move(record));
        }
        s.established = true;
        // The master supplied these states itself and needs no snapshot; being ready already also
        // keeps the loop below from sending it one.
        c.ready = true;
        for (Client* m : s.members)
            if (!m->ready && m->loadedScene == s.sceneLoad) MakeReady(*m);
        return;
    }
    // A repeated report from a ready client changes nothing, and before the scene is established a
    // report only records that the client has loaded.
    if (s.established && !c.ready) MakeReady(c);
}

// ---- objects ----

Relay::Object& Relay::Store(Session& s, protocol::ObjectRecord record) {
    const NetworkId id = record.id;
    // Erase() takes the old record off the usage totals; overwriting it in place would count the
    // id twice.
    if (s.objects.count(id)) Erase(s, id);
    Object& o = s.objects[id];
    o.record = std::move(record);
    o.order = s.nextOrder++;
    Count(s, o.record, true);
    return o;
}

// The id is passed by value, which matters: Leave() passes the one inside the very record that is
// destroyed here. Player object entries that name the id go too, so a later snapshot does not
// refer to a missing object.
void Relay::Erase(Session& s, NetworkId id) {
    auto it = s.objects.find(id);
    if (it == s.objects.end()) return;
    Count(s, it->second.record, false);
    s.objects.erase(it);
    std::erase_if(s.playerObjects, [&](const auto& p) { return p.second == id; });
}

void Relay::Count(Session& s, const protocol::ObjectRecord& record, bool add) {
    // A record of 5 words counts as 20 bytes for the session and, unless it is a scene object, for
    // its spawner. The spawner comes from the id, so the usage stays with that player even after
    // state authority moves to another. The totals hold only if a record has the same size when
    // added and when removed.
    const std::size_t bytes = record.words.size() * 4;
    auto apply = [&](Usage& u) {
        u.objects = add ? u.objects + 1 : u.objects - 1;
        u.stateBytes = add ? u.stateBytes + bytes : u.stateBytes - bytes;
    };
    apply(s.usage);
    if (!record.id.IsSceneObject()) apply(s.spawnerUsage[record.id.Spawner()]);
}

bool Relay::Fits(const Session& s, const PlayerRef* spawner, std::size_t objects, std::size_t stateBytes,
                 std::string& why) const {
    // Tests the totals as they would be after the addition, and reaching a limit exactly still
    // fits: with 99 objects of 100, one more is accepted and two are not. `why` is written only
    // when something does not fit, with the session's limits tested first.
    auto over = [&](const Usage& u, std::size_t maxObjects, std::size_t maxBytes, const char* whose) {
        if (u.objects + objects > maxObjects)
            why = Str(whose, " limit of ", maxObjects, " objects");
        else if (u.stateBytes + stateBytes > maxBytes)
            why = Str(whose, " limit of ", maxBytes, " state bytes");
        else
            return false;
        return true;
    };
    if (over(s.usage, config_.maxObjectsPerSession, config_.maxStateBytesPerSession, "the session's"))
        return false;
    if (!spawner) return true;
    auto it = s.spawnerUsage.find(*spawner);
    return !over(it == s.spawnerUsage.end() ? Usage{} : it->second, config_.maxObjectsPerPlayer,
                 config_.maxStateBytesPerPlayer, "the player's");
}

void Relay::HandleSpawn(Client& c, WireReader& r) {
    protocol::ObjectRecord o;
    protocol::ReadObject(r, o, false);
    if (!r.AtEnd()) return Refuse(c, "a malformed spawn", true);
    if (!c.session || !c.ready) return Refuse(c, "a spawn while not in a loaded session");
    Session& s = *c.session;
    // The id contains its spawner, so each client has a range of ids of its own and two clients
    // cannot choose the same one.
    if (o.id.IsSceneObject() || o.id.Spawner() != c.player || o.prefab == 0)
        return Refuse(c, "a spawn under an id that is not its own", true);
    if (s.objects.count(o.id)) return Refuse(c, "a spawn of an id in use", true);
    std::string why;
    if (!Fits(s, &c.player, 1, o.words.size() * 4, why))
        return RefuseOverLimit(c, Str("a spawn of ", o.words.size() * 4, " state bytes (", why, ")"));
    // Authority does not depend on the sender's word: state authority is always the spawning
    // client's, and input authority is kept only if it names a current member.
    o.stateAuthority = c.player;
    const bool inputIsMember = std::any_of(s.members.begin(), s.members.end(),
                                           [&](Client* m) { return m->player == o.inputAuthority; });
    if (!inputIsMember) o.inputAuthority = PlayerRef::None();
    Object& stored = Store(s, std::move(o));
    WireWriter w;
    protocol::Begin(w, Msg::SpawnFrom);
    w.I32(c.player.PlayerId());
    protocol::WriteObject(w, stored.record, false);
    Broadcast(s, w.Data(), &c, true);
}

void Relay::HandleDespawn(Client& c, WireReader& r) {
    const NetworkId id = NetworkId::FromRaw(r.U32());
    if (!r.AtEnd()) return Refuse(c, "a malformed despawn", true);
    if (!c.session) return;
    Session& s = *c.session;
    auto it = s.objects.find(id);
    // Not counted as a refusal, since a scene load may have cleared the object while the message
    // was under way.
    if (it == s.objects.end()) return;
    if (it->second.record.stateAuthority != c.player)
        return Refuse(c, "a despawn of " + id.ToString() + " without state authority");
    Erase(s, id);
    WireWriter w;
    protocol::Begin(w, Msg::DespawnFrom);
    w.I32(c.player.PlayerId());
    w.U32(id.Raw());
    Broadcast(s, w.Data(), &c, true);
}

void Relay::HandleState(Client& c, WireReader& r, std::span<const std::uint8_t> body, bool keyframe) {
    protocol::StateHeader h;
    protocol::Read(r, h);
    if (!r.Ok()) return Refuse(c, "a malformed state", true);
    if (!c.session || !c.ready) return;
    Session& s = *c.session;
    auto it = s.objects.find(h.id);
    if (it == s.objects.end()) return;  // despawned or of an earlier scene: late, not wrong
    protocol::ObjectRecord& rec = it->second.record;
    if (rec.stateAuthority != c.player)
        return Refuse(c, "state of " + h.id.ToString() + " without state authority");
    // A keyframe becomes the object's stored state (what late joiners start from); an update is
    // only checked and passed on.
    const bool fits =
        keyframe ? protocol::ApplyStateRuns(r, rec.words) : protocol::SkipStateRuns(r, rec.words.size());
    if (!fits || !r.AtEnd()) return Refuse(c, "a malformed state", true);
    if (keyframe) {
        // Updates are checked against this number: with keyframe 7 stored, an update that names 6
        // is dropped below. Keyframes go out reliably, so ready members have the base that updates
        // refer to.
        rec.keyframe = h.keyframe;
        return Broadcast(s, protocol::Forward(Msg::StateFrom, c.player, body), &c, true);
    }
    if (h.keyframe != rec.keyframe) return;  // built on a keyframe since replaced: stale
    const auto msg = protocol::Forward(Msg::StateUpdateFrom, c.player, body);
    // An update may be lost without harm to the next one, because each refers to a keyframe and
    // not to the update before it. That is why these skip Send() and its reliable channel.
    for (Client* m : s.members)
        if (m != &c && m->ready) transport_->Send(m->peer, msg, Delivery::UnreliableSequenced);
}

void Relay::HandleRpc(Client& c, WireReader& r, std::span<const std::uint8_t> body, std::size_t size) {
    if (size > protocol::kMaxRpcBytes)
        return Refuse(c, Str("a remote call of ", size, " bytes (the limit is ", protocol::kMaxRpcBytes, ")"),
                      true);
    const NetworkId id = NetworkId::FromRaw(r.U32());
    r.U8();  // behaviour
    r.U8();  // call
    // Source rule 0 lets any ready member call, 1 only the object's state authority and 2 only its
    // input authority. Target rule 0 means all other members, 1 the state authority alone.
    const std::uint8_t sourceRule = r.U8();
    const std::uint8_t targetRule = r.U8();
    if (!r.Ok() || sourceRule > 2 || targetRule > 1) return Refuse(c, "a malformed remote call", true);
    if (!c.session || !c.ready) return;
    Session& s = *c.session;
    auto it = s.objects.find(id);
    if (it == s.objects.end()) return;  // the object is gone: the call is dropped
    const protocol::ObjectRecord& o = it->second.record;
    if ((sourceRule == 1 && o.stateAuthority != c.player) ||
        (sourceRule == 2 && o.inputAuthority != c.player))
        return Refuse(c, Str("a remote call on ", id.ToString(), " that its source rule does not allow"));
    auto msg = protocol::Forward(Msg::RpcFrom, c.player, body);
    if (targetRule == 0) return Broadcast(s, msg, &c, true, true);
    // A call is not returned to its sender, so one aimed at the sender itself ends here.
    if (o.stateAuthority == c.player) return;
    // An authority that is still loading gets the call after its snapshot. If no member holds the
    // authority, the call is dropped.
    for (Client* m : s.members)
        if (m->player == o.stateAuthority) {
            if (m->ready)
                Send(*m, msg);
            else
                Hold(*m, std::move(msg));
            return;
        }
}

void Relay::HandlePlayerObject(Client& c, WireReader& r) {
    const PlayerRef player = PlayerRef::FromId(r.I32());
    const NetworkId id = NetworkId::FromRaw(r.U32());
    if (!r.AtEnd()) return Refuse(c, "a malformed player object", true);
    if (!c.session || !c.ready) return;
    Session& s = *c.session;
    // The master may set another player's object, but still only to an object over which the
    // master itself has state authority.
    if (player != c.player && c.player != s.master) return Refuse(c, "setting another player's object");
    if (id.IsValid()) {
        auto it = s.objects.find(id);
        if (it == s.objects.end()) return;
        // A player object is one the sender answers for: no one takes another player's.
        if (it->second.record.stateAuthority != c.player)
            return Refuse(c, "a player object of " + id.ToString() + " without state authority");
    }
    // An invalid id stands for no object and clears the entry.
    if (id.IsValid())
        s.playerObjects[player] = id;
    else
        s.playerObjects.erase(player);
    WireWriter w;
    protocol::Begin(w, Msg::PlayerObject);
    w.I32(player.PlayerId());
    w.U32(id.Raw());
    Broadcast(s, w.Data(), nullptr, true);
}

// ---- leaving ----

void Relay::OnDisconnect(PeerId peer, DisconnectReason reason) {
    auto it = clients_.find(peer);
    // Both the transport's event and Drop() lead here, so a second call for the same peer has to
    // be harmless.
    if (it == clients_.end()) return;
    LeaveLobby(it->second);
    Leave(it->second, reason);
    clients_.erase(it);
}

// The client is taken off the member list first, so none of the messages below go to it. The
// others then hear of the new master, the changes to objects and the departure, in that order.
void Relay::Leave(Client& c, DisconnectReason reason) {
    if (!c.session) return;
    Session& s = *c.session;
    c.session = nullptr;
    std::erase(s.members, &c);
    MarkLobby(s.info.lobby);
    Event(Str("player ", c.player.ToString(), " (peer ", c.peer, ") left ", Quoted(s.info.name), " (",
              ToString(reason), ", ", s.members.size(), "/", s.info.maxPlayers, ")"));
    if (s.members.empty()) {
        Event(Str("session ", Quoted(s.info.name), " ended"));
        // This destroys the session, so `s` must not be used after it; the lobby mark and the log
        // line above still needed its info.
        sessions_.erase(s.info.name);
        return;
    }
    s.info.playerCount = static_cast<int>(s.members.size());
    const PlayerRef leaver = c.player;
    if (leaver == s.master) {
        // Members are kept in join order, so the one who has been there longest takes over. It is
        // announced before the authority changes that name it.
        s.master = s.members.front()->player;
        Event(Str("player ", s.master.ToString(), " is now the master of ", Quoted(s.info.name)));
        Broadcast(s, Simple(Msg::MasterChanged, s.master.PlayerId()), nullptr, false);
    }
    // Hand the leaver's objects to the new master or despawn them, in spawn order, before the
    // others hear that the player left.
    std::vector<Object*> ordered;
    // Collected first, because Erase() in the loop below would disturb a walk over the map itself.
    for (auto& [id, o] : s.objects) ordered.push_back(&o);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (Object* o : ordered) {
        protocol::ObjectRecord& rec = o->record;
        // A spawned object of the leaver without the move flag is despawned. Its scene objects and
        // flagged objects pass to the new master. Where the leaver held only input authority, the
        // owner stays and the input authority is cleared.
        const bool owned = rec.stateAuthority == leaver;
        if (owned && !rec.id.IsSceneObject() && !(rec.flags & protocol::kMoveToNewMaster)) {
            WireWriter w;
            protocol::Begin(w, Msg::DespawnFrom);
            w.I32(leaver.PlayerId());
            w.U32(rec.id.Raw());
            // Destroys `rec`, so the message that needs its id is written beforehand.
            Erase(s, rec.id);
            Broadcast(s, w.Data(), nullptr, true);
            continue;
        }
        if (!owned && rec.inputAuthority != leaver) continue;
        if (owned) rec.stateAuthority = s.master;
        if (rec.inputAuthority == leaver) rec.inputAuthority = PlayerRef::None();
        WireWriter w;
        protocol::Begin(w, Msg::AuthorityChanged);
        w.U32(rec.id.Raw());
        w.I32(rec.stateAuthority.PlayerId());
        w.I32(rec.inputAuthority.PlayerId());
        Broadcast(s, w.Data(), nullptr, true);
    }
    // Erase() removed entries of despawned objects; this takes away the leaver's own entry when
    // its object lives on under the new master.
    s.playerObjects.erase(leaver);
    Broadcast(s, Simple(Msg::PlayerLeft, leaver.PlayerId()), nullptr, false);
}

// ---- session lists ----

std::vector<SessionInfo> Relay::ListOf(const std::string& lobby) const {
    // Closed and full sessions are listed too, as only lobby and visibility decide.
    std::vector<const Session*> listed;
    for (const auto& [name, s] : sessions_)
        if (s->info.lobby == lobby && s->info.isVisible) listed.push_back(s.get());
    std::sort(listed.begin(), listed.end(), [](auto* a, auto* b) { return a->created < b->created; });
    std::vector<SessionInfo> out;
    for (const Session* s : listed) {
        // ListMessage writes the count in 16 bits, where 65,536 entries would read as 0.
        if (out.size() == 0xFFFF) break;  // the most a list counts
        out.push_back(s->info);
    }
    return out;
}

std::vector<std::uint8_t> Relay::ListMessage(const std::string& lobby,
                                             const std::vector<SessionInfo>& list) const {
    WireWriter w;
    protocol::Begin(w, Msg::SessionList);
    w.String(lobby);
    w.U16(static_cast<std::uint16_t>(list.size()));
    for (const auto& info : list) protocol::WriteSessionInfo(w, info);
    return w.Take();
}

void Relay::SendLists() {
    auto dirty = std::move(dirtyLobbies_);
    dirtyLobbies_.clear();
    for (const std::string& lobby : dirty) {
        auto members = lobbies_.find(lobby);
        // Passing over a lobby without members also avoids creating a sentLists_ entry that no
        // departure would remove.
        if (members == lobbies_.end()) continue;
        auto list = ListOf(lobby);
        auto& sent = sentLists_[lobby];
        // A lobby can be marked while its list stays the same, as when a player joins a hidden
        // session.
        if (list == sent) continue;
        const auto msg = ListMessage(lobby, list);
        for (PeerId peer : members->second)
            if (auto c = clients_.find(peer); c != clients_.end()) Send(c->second, msg);
        sent = std::move(list);
    }
}

}  // namespace engine
