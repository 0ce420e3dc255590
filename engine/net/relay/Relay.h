#pragma once
// The relay's logic: the lobbies and the session directory, matchmaking, the players of each
// session and its master client, authority over networked objects and its hand-over, the current
// scene and the last keyframe of every object's state (for peers that join or load late). It runs
// over any Transport (in-process here, UDP in the relay executable) and is the authority on who
// sent what: it stamps the true source on everything it passes on, drops state from a peer without
// state authority, passes on only the state updates built on the keyframe it holds, enforces the
// source rules of remote calls and refuses oversized or malformed messages, logging which peer
// sent them. Single-threaded: Update() handles what has arrived.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/wire/Protocol.h"
#include "engine/net/wire/Transport.h"

namespace engine {

struct RelayConfig {
    std::string region = "local";
    int maxPlayerCount = 64;          // the largest player count a start may ask for
    std::size_t maxSessions = 1000;   // sessions at once; a start that would make one more fails
    std::size_t maxHeldCalls = 4096;  // calls kept for one loading peer; older ones are dropped
    // What one peer may send in one second of the relay's clock; a peer over either is
    // disconnected (OverLimit) and the others go on.
    std::uint32_t maxMessagesPerSecond = 5000;
    std::uint32_t maxBytesPerSecond = 4 * 1024 * 1024;
    // What the objects of a session hold, and those one player spawned: a spawn (or the master's
    // scene objects) beyond either is refused and its sender disconnected (OverLimit). State bytes
    // are four a word.
    std::size_t maxObjectsPerPlayer = 256;
    std::size_t maxObjectsPerSession = 2048;
    std::size_t maxStateBytesPerPlayer = 512 * 1024;
    std::size_t maxStateBytesPerSession = 2 * 1024 * 1024;
    // A peer with more refused messages than this in one second is disconnected (OverLimit); of
    // its refusals a few lines a second are logged, the rest counted.
    std::uint32_t maxRefusalsPerSecond = 50;
    bool logSessionEvents = false;  // one information line per session created, joined, left, ended
    std::uint32_t seed = 1;         // for the names the relay makes up
};

class Relay {
public:
    Relay(std::unique_ptr<Transport> transport, std::shared_ptr<Clock> clock, RelayConfig config = {});
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Handles the events that have arrived (at most kMaxEventsPerUpdate, so that a flood cannot
    // keep it from returning), then sends the session lists that changed and flushes.
    void Update();
    static constexpr int kMaxEventsPerUpdate = 20000;

    int ClientCount() const { return static_cast<int>(clients_.size()); }
    int SessionCount() const { return static_cast<int>(sessions_.size()); }
    // The session of that name, if any (its player count, flags and properties as the relay has them).
    std::optional<SessionInfo> FindSession(const std::string& name) const;

private:
    struct Session;
    struct Client {
        PeerId peer = 0;
        bool inLobby = false;
        std::string lobby;
        Session* session = nullptr;
        PlayerRef player;
        std::uint32_t loadedScene = 0;                        // the scene load it reported done
        bool ready = false;                                   // holds the session's current scene and objects
        std::vector<std::vector<std::uint8_t>> held;          // calls waiting for it to be ready
        std::uint64_t droppedHeld = 0;                        // of them, the oldest dropped over the limit
        std::optional<protocol::StartRequest> pendingCreate;  // waiting for a generated name
        double windowStart = -1;                              // the current second of its rate limit
        std::uint32_t windowMessages = 0;
        std::uint64_t windowBytes = 0;
        std::uint32_t windowRefusals = 0;
        std::uint64_t unloggedRefusals = 0;  // refusals beyond the lines logged in their second
    };
    struct Object {
        protocol::ObjectRecord record;
        std::uint64_t order = 0;
    };
    // What objects hold, against the limits.
    struct Usage {
        std::size_t objects = 0, stateBytes = 0;
    };
    struct Session {
        SessionInfo info;
        std::uint64_t created = 0;
        double createdAt = 0;
        std::vector<Client*> members;  // join order
        PlayerRef master;
        std::int32_t nextPlayer = 1;
        std::int32_t sceneIndex = -1;
        std::uint32_t sceneLoad = 0;
        bool established = true;  // the master has given the current scene's objects
        std::unordered_map<NetworkId, Object> objects;
        std::uint64_t nextOrder = 1;
        std::map<PlayerRef, NetworkId> playerObjects;
        Usage usage;                              // of all its objects
        std::map<PlayerRef, Usage> spawnerUsage;  // of the objects each player spawned
    };
    static constexpr std::uint32_t kRefusalLinesPerSecond = 5;

    void OnMessage(Client& c, const std::vector<std::uint8_t>& data);
    // False (and the peer is gone) when the message takes it over a rate or size limit.
    bool WithinLimits(Client& c, std::size_t bytes);
    void Drop(Client& c, DisconnectReason reason);
    // Drops the peer once the message being handled is done with (its handlers still use it).
    void DropLater(const Client& c, DisconnectReason reason) { toDrop_.emplace_back(c.peer, reason); }
    void DropPending();
    void OnDisconnect(PeerId peer, DisconnectReason reason = DisconnectReason::ClosedByRemote);
    void Event(const std::string& line) const;
    // Logs a refused message (a few lines a second a peer) and drops a peer that keeps sending them.
    void Refuse(Client& c, std::string_view what, bool error = false);
    // Logs a message over one of the relay's limits and drops its sender (OverLimit).
    void RefuseOverLimit(Client& c, std::string_view what);
    std::string Who(const Client& c) const;

    void HandleJoinLobby(Client& c, WireReader& r);
    void HandleStart(Client& c, WireReader& r);
    void HandleCreate(Client& c, WireReader& r);
    void HandleSessionFlag(Client& c, WireReader& r);
    void HandleLoadScene(Client& c, WireReader& r);
    void HandleSceneLoaded(Client& c, WireReader& r);
    void HandleSpawn(Client& c, WireReader& r);
    void HandleDespawn(Client& c, WireReader& r);
    // A keyframe (State) or an update (StateUpdate) of an object's state.
    void HandleState(Client& c, WireReader& r, std::span<const std::uint8_t> body, bool keyframe);
    void HandleRpc(Client& c, WireReader& r, std::span<const std::uint8_t> body, std::size_t size);
    void HandlePlayerObject(Client& c, WireReader& r);

    void Fail(Client& c, ShutdownReason reason, std::string message);
    // Refuses a start whose name (`what`: "session", "lobby") holds control characters.
    void RefuseName(Client& c, std::string_view what);
    void CreateAndJoin(Client& c, const std::string& name, const protocol::StartRequest& req);
    void Join(Client& c, Session& s);
    void Leave(Client& c, DisconnectReason reason);
    void LeaveLobby(Client& c);
    void MakeReady(Client& c);
    std::uint32_t TickOf(const Session& s) const;
    bool Matches(const Session& s, const protocol::StartRequest& req, const std::string& lobby) const;
    std::string MakeName();

    // Stores an object's record (the limits checked by the caller); the usage counts it.
    Object& Store(Session& s, protocol::ObjectRecord record);
    void Erase(Session& s, NetworkId id);
    void Count(Session& s, const protocol::ObjectRecord& record, bool add);
    // Whether `objects` more objects of `stateBytes` would fit the session's limits and, for a
    // player's spawn, the player's; the limit missed in `why`.
    bool Fits(const Session& s, const PlayerRef* spawner, std::size_t objects, std::size_t stateBytes,
              std::string& why) const;

    // False when the transport would not take it (the peer is gone); a message over the session's
    // limit goes in parts.
    bool Send(const Client& c, const std::vector<std::uint8_t>& msg);
    // To the session's members other than `except` (none: all): ready ones get it now; when
    // `holdForLoading`, the others get it once they are ready, else never.
    void Broadcast(Session& s, const std::vector<std::uint8_t>& msg, const Client* except, bool readyOnly,
                   bool holdForLoading = false);
    // Keeps a call for a member that is still loading, within maxHeldCalls (the oldest goes).
    void Hold(Client& c, std::vector<std::uint8_t> msg);
    void MarkLobby(const std::string& lobby) { dirtyLobbies_.insert(lobby); }
    std::vector<SessionInfo> ListOf(const std::string& lobby) const;
    std::vector<std::uint8_t> ListMessage(const std::string& lobby,
                                          const std::vector<SessionInfo>& list) const;
    void SendLists();

    std::unique_ptr<Transport> transport_;
    std::shared_ptr<Clock> clock_;
    RelayConfig config_;
    RandomGenerator random_;
    std::unordered_map<PeerId, Client> clients_;
    std::map<std::string, std::unique_ptr<Session>, std::less<>> sessions_;
    std::uint64_t nextCreated_ = 1;
    std::map<std::string, std::set<PeerId>, std::less<>> lobbies_;
    std::set<std::string, std::less<>> dirtyLobbies_;
    std::map<std::string, std::vector<SessionInfo>, std::less<>> sentLists_;
    std::vector<std::pair<PeerId, DisconnectReason>> toDrop_;
};

}  // namespace engine
