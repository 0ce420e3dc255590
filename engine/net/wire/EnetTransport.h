#pragma once
// The session transport over UDP, on ENet. Two channels: 0 the session's messages, reliable
// ordered (calls, keyframes and control of the session) and unreliable (state updates) in one
// sequence, so an unreliable message never overtakes a reliable one sent before it and is dropped
// rather than handed out after a reliable one sent after it; 1 the transport's own handshake. The
// reliable messages sent to one peer between two flushes travel as one ENet packet (a bundle), so a relay
// pass or a client's tick costs one datagram and one acknowledgement per peer, not one per
// message; a peer whose bundle is malformed is closed (IncompatibleVersion) and reported
// Disconnected here. A client reports Connected only once the relay's end has accepted it (wire
// version and framing checked, room for one more connection); a refusal or no answer within the
// time-out is ConnectFailed with its reason. A peer that stops answering for the time-out is
// reported Disconnected (ConnectionLost), on both ends. Each round of polls reads every datagram
// waiting, whatever its size (ENet alone stops reading at an empty or over-long one). The relay's
// end closes a peer whose message is over the size it takes in (OverLimit), holds few unanswered
// connections per address and drops them after a few seconds. IPv4 only (ENet 1.3). Not
// thread-safe: one thread uses one transport.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/wire/Protocol.h"
#include "engine/net/wire/Transport.h"

// ENet's own struct names, declared here so its header stays out of ours.
struct _ENetHost;     // NOLINT(bugprone-reserved-identifier)
struct _ENetPeer;     // NOLINT(bugprone-reserved-identifier)
struct _ENetEvent;    // NOLINT(bugprone-reserved-identifier)
struct _ENetAddress;  // NOLINT(bugprone-reserved-identifier)

namespace engine {

constexpr std::uint16_t kDefaultRelayPort = 41750;

// A relay's address: a host name or dotted IPv4 address and a UDP port.
struct RelayAddress {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultRelayPort;

    // "host" or "host:port"; a host of letters, digits, '.', '-' and '_' only. Empty on anything else
    // (the reason in `error` when given).
    static std::optional<RelayAddress> Parse(std::string_view text, std::string* error = nullptr);
    std::string ToString() const { return host + ":" + std::to_string(port); }
    bool IsLoopback() const;
    friend bool operator==(const RelayAddress&, const RelayAddress&) = default;
};

// What a client offers in ENet's connect data: our mark (high half), the transport's framing
// (2: bundles of reliable messages and lone unreliable ones on one channel) and the wire version it
// speaks. A relay refuses any other.
constexpr std::uint32_t kEnetHandshake = 0x4E420000u | (2u << 8) | protocol::kVersion;
// The channels: the session's messages, both deliveries in one sequence (ENet hands out an
// unreliable packet only after the reliable ones sent before it on its channel, and drops it once a
// later reliable one has been handed out), and the transport's handshake.
constexpr std::uint8_t kEnetSessionChannel = 0, kEnetHandshakeChannel = 1;
constexpr std::size_t kEnetChannels = 2;

// A bundle: each message preceded by its length (LEB128: one byte below 128).
void AppendToBundle(std::vector<std::uint8_t>& bundle, std::span<const std::uint8_t> message);
// The messages of a bundle, in order, as views into it; false (and `out` empty) when a length is
// malformed or runs past the end, or when a bundle of several messages is over kBundleBytes.
bool SplitBundle(std::span<const std::uint8_t> bundle, std::vector<std::span<const std::uint8_t>>& out);
// A bundle of several messages is at most this long (one datagram at ENet's usual MTU); a longer
// message travels alone, fragmented by ENet.
constexpr std::size_t kBundleBytes = 1200;

struct EnetOptions {
    std::uint32_t timeoutMs = 5000;         // silence after which a peer counts as gone
    std::uint32_t connectTimeoutMs = 3000;  // a client's wait for the relay to answer
    std::size_t maxConnections = 1024;      // the listener's clients at once; more are refused
    // Connections begun (a CONNECT datagram, which anyone can forge) but not yet answered: at most
    // this many per address, each dropped after halfOpenTimeoutMs.
    std::size_t maxHalfOpenPerAddress = 4;
    std::uint32_t halfOpenTimeoutMs = 3000;
};

class EnetTransport final : public Transport {
public:
    // The relay's end, bound to `address` (port 0: any free port, see Port()). Null when the
    // address cannot be resolved or bound; the reason in `error`.
    static std::unique_ptr<EnetTransport> Listen(const RelayAddress& address, const EnetOptions& options = {},
                                                 std::string* error = nullptr);
    // A client's end: Connected or ConnectFailed follows through Poll. Null (reason in `error`) when
    // the host name cannot be resolved or no socket can be opened.
    static std::unique_ptr<EnetTransport> Connect(const RelayAddress& address,
                                                  const EnetOptions& options = {},
                                                  std::string* error = nullptr);
    ~EnetTransport() override;

    // Reliable messages wait in the peer's bundle until Flush or the next Poll; an unreliable one
    // is handed to ENet after the bundle so far, to keep the order of the sends. An unreliable
    // message over kBundleBytes, or after about 65,000 unreliable ones in a row, goes reliably.
    bool Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) override;
    bool Poll(TransportEvent& event) override;
    void Disconnect(PeerId peer, DisconnectReason reason = DisconnectReason::ClosedByRemote) override;
    void Flush() override;
    std::string_view Address() const override { return address_; }

    // Waits up to `ms` milliseconds for a datagram to arrive (Poll then hands out what it means);
    // false when nothing came.
    bool Wait(std::uint32_t ms);
    // The bound UDP port (the listener's; a client's local one).
    std::uint16_t Port() const;
    // Connected peers (the listener's clients; 0 or 1 for a client).
    std::size_t ConnectionCount() const { return peers_.size(); }
    // UDP datagrams and their bytes (ENet's headers included, IP and UDP headers not) since the
    // last call; counted by ENet in 32 bits, so read them at least every few minutes under load.
    struct WireTotals {
        std::uint64_t sentBytes = 0, sentDatagrams = 0, receivedBytes = 0, receivedDatagrams = 0;
    };
    WireTotals TakeTotals();
    // Closes every connection with `reason` and sends the goodbyes before returning.
    void CloseAll(DisconnectReason reason);

private:
    EnetTransport(_ENetHost* host, bool listener, std::string address, EnetOptions options);
    struct Link {
        _ENetPeer* peer = nullptr;
        std::vector<std::uint8_t> bundle;    // reliable messages not yet handed to ENet
        std::uint32_t unreliableInARow = 0;  // unreliable packets handed to ENet since the last reliable one
    };
    static constexpr std::uint32_t kMaxUnreliableInARow = 0xFF00;  // below ENet's 0xFFFF
    // Handles one ENet event; queues what it means for Poll.
    void Handle(const _ENetEvent& e);
    // Services ENet once more in this round of polls: false when the round has read everything
    // that was waiting (or its bound).
    bool ServiceOnce(_ENetEvent& e);
    // Whether a datagram ENet can read waits on the socket; drops the ones it cannot (empty or
    // over its largest datagram), which would end its reading.
    bool DatagramWaiting();
    // The listener's look at each datagram before ENet's: refuses a CONNECT from an address with
    // too many unanswered ones, and notes a peer that starts a message over the limit.
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    int Inspect(std::span<const std::uint8_t> datagram, const _ENetAddress& from);
    // Once a round: counts the unanswered connections per address and drops those too old; closes
    // the peers noted over the limit; logs what it refused, at most every few seconds.
    void Sweep();
    // Closes a peer for what it sent and reports it Disconnected with the reason.
    void Close(PeerId from, DisconnectReason reason, const std::string& why);
    // Queues a reliable packet of the received bundle's messages; false when it is malformed.
    bool QueueBundle(PeerId from, std::span<const std::uint8_t> bundle);
    // Hands a link's bundle to ENet as one reliable packet.
    void Emit(Link& link);
    void EmitAll();

    _ENetHost* host_;
    bool listener_;
    std::string address_;
    EnetOptions options_;
    _ENetPeer* server_ = nullptr;  // a client's connection to the relay
    bool welcomed_ = false;        // a client's: the relay accepted it
    int servicesThisRound_ = 0;
    static constexpr int kMaxServicesPerRound = 64;  // ENet reads up to 256 datagrams a service
    struct HalfOpen {
        std::uint32_t connectId = 0;
        double since = -1;  // when this round first saw it unanswered
    };
    std::vector<HalfOpen> halfOpen_;                             // by ENet's peer slot
    std::unordered_map<std::uint32_t, std::size_t> halfOpenAt_;  // unanswered connections by address
    std::vector<std::pair<PeerId, std::uint32_t>> overLimit_;    // peers and the size they began
    struct Refusals {
        std::uint64_t connects = 0, timedOut = 0, unreadable = 0;
        std::uint32_t lastAddress = 0;
        double loggedAt = -1;
    } refusals_;
    PeerId nextPeer_ = 1;
    std::unordered_map<PeerId, Link> peers_;  // accepted connections
    std::vector<PeerId> pending_;             // peers whose bundle may hold messages
    std::vector<std::span<const std::uint8_t>> parts_;
    std::deque<TransportEvent> queue_;
};

}  // namespace engine
