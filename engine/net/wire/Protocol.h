#pragma once
// The session protocol between runners and the relay: message kinds and the layout of each.
// Every message starts with the wire version byte and the kind byte; a message of another version
// is refused. Numbers are little-endian (WireWriter). Client messages carry no source: the relay
// knows who sent them and stamps that player on everything it passes on (the ...From kinds).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/wire/NetworkId.h"
#include "engine/net/wire/PlayerRef.h"
#include "engine/net/wire/SessionInfo.h"
#include "engine/net/wire/ShutdownReason.h"
#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"

namespace engine::protocol {

constexpr std::uint8_t kVersion = 2;
constexpr int kTickRate = 50;                         // network ticks per second, on every peer
constexpr const char* kSharedLobby = "shared";        // the lobby of sessions started without one
constexpr std::size_t kMaxRpcBytes = 512;             // a whole remote-call message, header included
constexpr std::size_t kMaxMessageBytes = 256 * 1024;  // anything larger from a client is refused
constexpr std::size_t kMaxNameBytes = 128;            // session and lobby names
constexpr std::size_t kMaxProperties = 32;
constexpr std::size_t kMaxPropertyBytes = 256;            // keys and string values
constexpr std::uint16_t kMaxWords = 8192;                 // state words of one object
constexpr std::size_t kRpcHeaderBytes = 10;               // version, kind, object, behaviour, call, rules
constexpr int kDefaultPlayerCount = 10;                   // what a session holds when its start asks for 0
constexpr std::size_t kMaxWholeBytes = 64 * 1024 * 1024;  // what a client puts together from parts

enum class Msg : std::uint8_t {
    // client -> relay
    JoinLobby = 1,
    StartGame,
    CreateSession,  // the answer to NameRequest: the generated name
    SetSessionFlag,
    LoadScene,
    SceneLoaded,
    Spawn,
    Despawn,
    State,
    Rpc,
    SetPlayerObject,
    StateUpdate,
    // relay -> client
    LobbyJoined = 64,
    SessionList,
    StartFailed,
    NameRequest,
    Joined,
    PlayerJoined,
    PlayerLeft,
    MasterChanged,
    AuthorityChanged,
    SessionFlags,
    SceneLoad,
    Snapshot,
    SpawnFrom,
    DespawnFrom,
    StateFrom,
    RpcFrom,
    PlayerObject,
    StateUpdateFrom,
    // A piece of a relay message over kMaxMessageBytes (a late joiner's snapshot, a long session
    // list): a Bool, true on the last piece, then the piece's bytes. The pieces of one message
    // follow each other on the reliable stream; put together they are the message, header included.
    Part,
};

enum class StartMode : std::uint8_t { Named, Random, CreateGenerated };
enum class SessionFlag : std::uint8_t { Open, Visible };

// Flags of a spawned object.
constexpr std::uint8_t kMoveToNewMaster = 1;

void Begin(WireWriter& w, Msg kind);
// The message itself when it is within kMaxMessageBytes, else its Part messages.
std::vector<std::vector<std::uint8_t>> InParts(std::vector<std::uint8_t> message);

// Whether a session or lobby name holds no control character (they would forge log lines and
// confuse lists); the relay refuses other names.
bool IsPrintableName(std::string_view name);
// A name as a client sends it: control characters left out, cut to kMaxNameBytes without
// splitting a UTF-8 sequence.
std::string CutName(std::string_view name);
// Reads the version and kind; false (reader failed) for another version.
bool ReadHeader(WireReader& r, Msg& kind);

void WriteProperties(WireWriter& w, const SessionProperties& props);
void ReadProperties(WireReader& r, SessionProperties& props);
void WriteSessionInfo(WireWriter& w, const SessionInfo& info);
void ReadSessionInfo(WireReader& r, SessionInfo& info);

struct StartRequest {
    StartMode mode = StartMode::Named;
    std::string name;
    std::string lobby;
    bool hasGenerator = false;
    std::uint16_t playerCount = 0;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t sceneIndex = -1;
    SessionProperties properties;
};
void Write(WireWriter& w, const StartRequest& s);
void Read(WireReader& r, StartRequest& s);

struct ObjectRecord {
    NetworkId id;
    std::uint32_t prefab = 0;  // 0 for scene objects
    PlayerRef stateAuthority;
    PlayerRef inputAuthority;
    std::uint8_t flags = 0;
    std::uint8_t keyframe = 0;  // the number of the keyframe `words` hold (listed objects only)
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    std::vector<std::uint32_t> words;
};
// A spawn as a client sends it (the state authority is the sender; its words are keyframe 0) or as
// the relay lists it (`listed`: with the state authority and the keyframe number).
void WriteObject(WireWriter& w, const ObjectRecord& o, bool listed);
void ReadObject(WireReader& r, ObjectRecord& o, bool listed);

struct JoinedInfo {
    SessionInfo session;
    PlayerRef local;
    PlayerRef master;
    std::vector<PlayerRef> players;  // in join order
    std::uint32_t tick = 0;
    std::int32_t sceneIndex = -1;
    std::uint32_t sceneLoad = 0;  // numbers the session's scene loads; 0 before the first
};
void Write(WireWriter& w, const JoinedInfo& j);
void Read(WireReader& r, JoinedInfo& j);

struct SnapshotInfo {
    std::uint32_t sceneLoad = 0;
    std::uint32_t tick = 0;
    std::vector<ObjectRecord> objects;  // in spawn order
    std::vector<std::pair<PlayerRef, NetworkId>> playerObjects;
};
void Write(WireWriter& w, const SnapshotInfo& s);
void Read(WireReader& r, SnapshotInfo& s);

// An object's state travels two ways. A keyframe (State, reliable) holds the words that differ
// from the object's previous keyframe and numbers itself one past it; every peer and the relay keep
// the last keyframe (a spawn's words are keyframe 0). An update (StateUpdate, unreliable) holds the
// words that differ from the keyframe it names, so each update stands alone: a lost one is made
// good by the next, and one naming another keyframe than the receiver's is stale and dropped.
struct StateHeader {
    NetworkId id;
    std::uint32_t tick = 0;
    std::uint8_t keyframe = 0;  // a keyframe's own number; an update's base
};
void Write(WireWriter& w, const StateHeader& h);
void Read(WireReader& r, StateHeader& h);

// The words of `current` that differ from `base` (the same length), as runs of (offset, count,
// words); returns the number of runs (the count is written also when it is 0).
std::size_t WriteStateRuns(WireWriter& w, std::span<const std::uint32_t> current,
                           std::span<const std::uint32_t> base);
// All of `current` as one run.
void WriteWholeState(WireWriter& w, std::span<const std::uint32_t> current);
// Reads past runs for a state of `words` words; false (reader failed) when one does not fit.
bool SkipStateRuns(WireReader& r, std::size_t words);
// Applies runs to `target`; false (nothing applied, reader failed) when a run does not fit.
bool ApplyStateRuns(WireReader& r, std::span<std::uint32_t> target);

// A relay message passing on a client message: the client's body after its header, with the
// source player in front.
std::vector<std::uint8_t> Forward(Msg kind, PlayerRef source, std::span<const std::uint8_t> body);

}  // namespace engine::protocol
