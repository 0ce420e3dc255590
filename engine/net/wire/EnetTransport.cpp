#include "engine/net/wire/EnetTransport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::uint32_t kHandshakeMark = kEnetHandshake & 0xFFFF0000u;
constexpr std::uint32_t kHandshake = kEnetHandshake;
// Disconnect data: a DisconnectReason, 0 when ENet gave up on a silent peer, or kRefusal plus the
// ConnectFailedReason of a connection the relay would not take.
constexpr std::uint32_t kRefusal = 0x100;
constexpr std::uint8_t kSessionChannel = kEnetSessionChannel, kHandshakeChannel = kEnetHandshakeChannel;
constexpr std::size_t kChannels = kEnetChannels;
// The largest datagram the relay's end takes in at all: room above the session's own limit, so a
// message over that limit reaches the relay, which names the sender and closes its connection.
constexpr std::size_t kListenerPacketLimit = 4 * protocol::kMaxMessageBytes;
// What a client takes in from its relay: a late joiner's snapshot of a full scene fits well.
constexpr std::size_t kClientPacketLimit = 16 * 1024 * 1024;

bool InitEnet() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    return ok;
}

bool Resolve(const RelayAddress& address, ENetAddress& out, std::string* error) {
    if (!InitEnet()) {
        if (error) *error = "the network library could not be started";
        return false;
    }
    out.port = address.port;
    if (enet_address_set_host(&out, address.host.c_str()) != 0) {
        if (error) *error = "the host '" + address.host + "' could not be resolved";
        return false;
    }
    return true;
}

DisconnectReason DisconnectFromData(std::uint32_t data) {
    if (data == 0 || data > static_cast<std::uint32_t>(DisconnectReason::Last))
        return DisconnectReason::ConnectionLost;
    return static_cast<DisconnectReason>(data);
}
}  // namespace

void AppendToBundle(std::vector<std::uint8_t>& bundle, std::span<const std::uint8_t> message) {
    AppendVar(bundle, message.size());
    bundle.insert(bundle.end(), message.begin(), message.end());
}

bool SplitBundle(std::span<const std::uint8_t> bundle, std::vector<std::span<const std::uint8_t>>& out) {
    out.clear();
    WireReader r(bundle);
    while (r.Remaining() > 0) {
        const std::uint32_t length = r.Var();
        if (!r.Ok() || length > r.Remaining()) {
            out.clear();
            return false;
        }
        out.push_back(r.Rest().first(length));
        r.Skip(length);
    }
    // A sender starts a new bundle before kBundleBytes, so only a lone message is longer: a longer
    // bundle of many tiny messages would turn one packet into a flood of events.
    if (out.size() > 1 && bundle.size() > kBundleBytes) {
        out.clear();
        return false;
    }
    return true;
}

std::optional<RelayAddress> RelayAddress::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RelayAddress> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    RelayAddress a;
    std::string_view host = text;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5) return fail("the port must be a number from 1 to 65535");
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return fail("the port must be a number from 1 to 65535");
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return fail("the port must be a number from 1 to 65535");
        a.port = static_cast<std::uint16_t>(value);
    }
    if (host.empty() || host.size() > 253) return fail("the address needs a host name or IPv4 address");
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return fail("a host name holds only letters, digits, '.', '-' and '_'");
    }
    a.host = std::string(host);
    return a;
}

bool RelayAddress::IsLoopback() const { return host == "localhost" || host.rfind("127.", 0) == 0; }

EnetTransport::EnetTransport(ENetHost* host, bool listener, std::string address, EnetOptions options)
    : host_(host), listener_(listener), address_(std::move(address)), options_(options) {}

std::unique_ptr<EnetTransport> EnetTransport::Listen(const RelayAddress& address, const EnetOptions& options,
                                                     std::string* error) {
    ENetAddress a;
    if (!Resolve(address, a, error)) return nullptr;
    // A few slots above the limit, so that one over it is answered with a refusal instead of silence.
    ENetHost* host = enet_host_create(&a, options.maxConnections + 8, kChannels, 0, 0);
    if (!host) {
        if (error)
            *error = "cannot listen on " + address.ToString() + " (address in use or not this machine's)";
        return nullptr;
    }
    host->maximumPacketSize = kListenerPacketLimit;
    // Room for the bursts of a busy relay: a datagram dropped by a full socket costs its sender a
    // resend after a round trip or more. The system caps these at its own maximum.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 8 * 1024 * 1024);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 8 * 1024 * 1024);
    RelayAddress bound = address;
    bound.port = host->address.port;
    return std::unique_ptr<EnetTransport>(new EnetTransport(host, true, bound.ToString(), options));
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const RelayAddress& address, const EnetOptions& options,
                                                      std::string* error) {
    ENetAddress a;
    if (!Resolve(address, a, error)) return nullptr;
    ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!host) {
        if (error) *error = "no UDP socket could be opened";
        return nullptr;
    }
    host->maximumPacketSize = kClientPacketLimit;
    ENetPeer* peer = enet_host_connect(host, &a, kChannels, kHandshake);
    if (!peer) {
        enet_host_destroy(host);
        if (error) *error = "the connection could not be started";
        return nullptr;
    }
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, options.connectTimeoutMs, options.connectTimeoutMs);
    auto t = std::unique_ptr<EnetTransport>(new EnetTransport(host, false, address.ToString(), options));
    t->server_ = peer;
    enet_host_flush(host);
    return t;
}

EnetTransport::~EnetTransport() {
    EmitAll();
    enet_host_flush(host_);
    for (auto& [id, link] : peers_)
        enet_peer_disconnect_now(link.peer, static_cast<std::uint32_t>(DisconnectReason::ClosedByRemote));
    if (!listener_ && server_ && !welcomed_) enet_peer_reset(server_);
    enet_host_flush(host_);
    enet_host_destroy(host_);
}

std::uint16_t EnetTransport::Port() const {
    ENetAddress a{};
    if (enet_socket_get_address(host_->socket, &a) != 0) return 0;
    return a.port;
}

bool EnetTransport::Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return false;
    Link& link = it->second;
    // ENet itself sends an unreliable packet reliably when it is over one fragment or when it
    // would be the 65,536th in a row on its channel, and the receiver then reads it as a bundle:
    // such a message goes into the bundle here instead.
    if (delivery == Delivery::UnreliableSequenced &&
        (data.size() > kBundleBytes || link.unreliableInARow >= kMaxUnreliableInARow))
        delivery = Delivery::ReliableOrdered;
    if (delivery == Delivery::ReliableOrdered) {
        // ENet refuses a packet over the host's limit only once the bundle is handed over; say so now.
        if (data.size() + 5 > host_->maximumPacketSize) {
            Log::Error(Str("network: a message of ", data.size(), " bytes is over the ",
                           host_->maximumPacketSize, " this end sends; it was not sent"));
            return false;
        }
        if (!link.bundle.empty() && link.bundle.size() + data.size() + 5 > kBundleBytes) Emit(link);
        if (link.bundle.empty()) pending_.push_back(peer);
        AppendToBundle(link.bundle, data);
        return true;
    }
    Emit(link);
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), 0);
    if (!packet) return false;
    if (enet_peer_send(link.peer, kSessionChannel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    ++link.unreliableInARow;
    return true;
}

void EnetTransport::Emit(Link& link) {
    if (link.bundle.empty()) return;
    ENetPacket* packet =
        enet_packet_create(link.bundle.data(), link.bundle.size(), ENET_PACKET_FLAG_RELIABLE);
    // Fails only for a peer that is no longer connected: its disconnect event follows.
    if (packet && enet_peer_send(link.peer, kSessionChannel, packet) != 0) enet_packet_destroy(packet);
    link.bundle.clear();
    link.unreliableInARow = 0;  // a reliable packet starts ENet's count of unreliable ones anew
}

void EnetTransport::EmitAll() {
    for (PeerId id : pending_) {
        auto it = peers_.find(id);
        if (it != peers_.end()) Emit(it->second);
    }
    pending_.clear();
}

void EnetTransport::Flush() {
    EmitAll();
    enet_host_flush(host_);
}

EnetTransport::WireTotals EnetTransport::TakeTotals() {
    WireTotals t{host_->totalSentData, host_->totalSentPackets, host_->totalReceivedData,
                 host_->totalReceivedPackets};
    host_->totalSentData = host_->totalSentPackets = host_->totalReceivedData = host_->totalReceivedPackets =
        0;
    return t;
}

bool EnetTransport::Poll(TransportEvent& event) {
    // One pass over the socket per round of polls (until one finds nothing): a pass also walks
    // every peer to send, which a busy relay with many peers cannot afford per datagram.
    ENetEvent e;
    while (queue_.empty()) {
        int got = enet_host_check_events(host_, &e);
        if (got <= 0) {
            if (servicedThisRound_) break;
            servicedThisRound_ = true;
            EmitAll();  // what was sent since the last flush goes out with this service
            got = enet_host_service(host_, &e, 0);
            if (got <= 0) break;
        }
        Handle(e);
    }
    if (queue_.empty()) {
        servicedThisRound_ = false;
        return false;
    }
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool EnetTransport::Wait(std::uint32_t ms) {
    if (!queue_.empty()) return true;
    // Only the socket is waited on: ENet's own service would also walk every peer to send.
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(host_->socket, &condition, ms) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE);
}

void EnetTransport::Handle(const ENetEvent& e) {
    switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            if (!listener_) return;  // Connected follows the relay's welcome
            auto refuse = [&](ConnectFailedReason why) {
                enet_peer_disconnect(e.peer, kRefusal + static_cast<std::uint32_t>(why));
                e.peer->data = nullptr;
            };
            if ((e.data & 0xFFFF0000u) != kHandshakeMark) return refuse(ConnectFailedReason::Refused);
            if (e.data != kHandshake) return refuse(ConnectFailedReason::IncompatibleVersion);
            if (peers_.size() >= options_.maxConnections) {
                Log::Warning(Str("relay: refused a connection: it holds ", peers_.size(), " already"));
                return refuse(ConnectFailedReason::RelayFull);
            }
            const PeerId id = nextPeer_++;
            e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            peers_[id].peer = e.peer;
            enet_peer_timeout(e.peer, ENET_PEER_TIMEOUT_LIMIT, options_.timeoutMs, options_.timeoutMs);
            const std::uint8_t welcome = protocol::kVersion;
            enet_peer_send(e.peer, kHandshakeChannel,
                           enet_packet_create(&welcome, 1, ENET_PACKET_FLAG_RELIABLE));
            TransportEvent out;
            out.type = TransportEvent::Type::Connected;
            out.peer = id;
            queue_.push_back(std::move(out));
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            TransportEvent out;
            out.type = TransportEvent::Type::Received;
            const bool reliable = (e.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
            out.delivery = reliable ? Delivery::ReliableOrdered : Delivery::UnreliableSequenced;
            bool keep = false;
            if (listener_) {
                const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
                keep = e.channelID == kSessionChannel && peers_.count(id) > 0;
                out.peer = id;
            } else if (e.channelID == kHandshakeChannel) {
                if (!welcomed_ && e.peer == server_) {
                    welcomed_ = true;
                    peers_[kRelayPeer].peer = server_;
                    enet_peer_timeout(server_, ENET_PEER_TIMEOUT_LIMIT, options_.timeoutMs,
                                      options_.timeoutMs);
                    TransportEvent c;
                    c.type = TransportEvent::Type::Connected;
                    queue_.push_back(std::move(c));
                }
            } else {
                keep = welcomed_ && e.peer == server_ && e.channelID == kSessionChannel;
                out.peer = kRelayPeer;
            }
            if (keep && reliable) {
                const std::span<const std::uint8_t> bundle(e.packet->data, e.packet->dataLength);
                const std::size_t bytes = bundle.size();
                const bool ok = QueueBundle(out.peer, bundle);
                enet_packet_destroy(e.packet);
                if (!ok) CloseForMalformedBundle(out.peer, bytes);
                return;
            }
            if (keep) out.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
            enet_packet_destroy(e.packet);
            if (keep) queue_.push_back(std::move(out));
            return;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            TransportEvent out;
            if (listener_) {
                const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
                if (!peers_.erase(id)) return;  // refused, or closed by us
                out.type = TransportEvent::Type::Disconnected;
                out.peer = id;
                out.disconnectReason = DisconnectFromData(e.data);
            } else {
                if (e.peer != server_) return;
                server_ = nullptr;
                if (welcomed_) {
                    welcomed_ = false;
                    if (peers_.empty()) return;  // we closed it ourselves
                    peers_.clear();
                    out.type = TransportEvent::Type::Disconnected;
                    out.disconnectReason = DisconnectFromData(e.data);
                } else {
                    out.type = TransportEvent::Type::ConnectFailed;
                    const std::uint32_t why = e.data >= kRefusal ? e.data - kRefusal : 0;
                    out.connectFailedReason = why == 0 ? ConnectFailedReason::RelayUnreachable
                                              : why <= static_cast<std::uint32_t>(ConnectFailedReason::Last)
                                                  ? static_cast<ConnectFailedReason>(why)
                                                  : ConnectFailedReason::Refused;
                }
            }
            queue_.push_back(std::move(out));
            return;
        }
        case ENET_EVENT_TYPE_NONE:
            return;
    }
}

void EnetTransport::CloseForMalformedBundle(PeerId from, std::size_t bytes) {
    if (listener_)
        Log::Warning(Str("relay: closed peer ", from, ": a malformed bundle of ", bytes, " bytes"));
    else
        Log::Warning(
            Str("network: closed the connection to ", address_, ": a malformed bundle of ", bytes, " bytes"));
    Disconnect(from, DisconnectReason::IncompatibleVersion);
    TransportEvent gone;
    gone.type = TransportEvent::Type::Disconnected;
    gone.peer = from;
    gone.disconnectReason = DisconnectReason::IncompatibleVersion;
    queue_.push_back(std::move(gone));
}

bool EnetTransport::QueueBundle(PeerId from, std::span<const std::uint8_t> bundle) {
    if (!SplitBundle(bundle, parts_)) return false;
    for (const auto& part : parts_) {
        TransportEvent out;
        out.type = TransportEvent::Type::Received;
        out.peer = from;
        out.delivery = Delivery::ReliableOrdered;
        out.data.assign(part.begin(), part.end());
        queue_.push_back(std::move(out));
    }
    return true;
}

void EnetTransport::Disconnect(PeerId peer, DisconnectReason reason) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        if (!listener_ && server_ && !welcomed_) {  // still connecting: give up on it
            enet_peer_reset(server_);
            server_ = nullptr;
        }
        return;
    }
    // What was sent before the goodbye leaves first, once: ENet drops a peer's queues at a
    // disconnect. Delivery is not assured: the other end drops what it has not yet handed out when
    // the goodbye arrives, and nothing the session sends just before closing needs more.
    Emit(it->second);
    enet_host_flush(host_);
    enet_peer_disconnect(it->second.peer, static_cast<std::uint32_t>(reason));
    peers_.erase(it);
    enet_host_flush(host_);
}

void EnetTransport::CloseAll(DisconnectReason reason) {
    std::size_t waiting = peers_.size();
    EmitAll();
    enet_host_flush(host_);  // as in Disconnect: what was sent leaves before the goodbyes
    for (auto& [id, link] : peers_) enet_peer_disconnect(link.peer, static_cast<std::uint32_t>(reason));
    peers_.clear();
    enet_host_flush(host_);
    // Let the goodbyes be acknowledged, briefly.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    ENetEvent e;
    while (waiting > 0 && std::chrono::steady_clock::now() < until) {
        const int got = enet_host_service(host_, &e, 20);
        if (got > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT) --waiting;
        if (got > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
}

}  // namespace engine
