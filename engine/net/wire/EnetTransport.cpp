#include "engine/net/wire/EnetTransport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <linux/filter.h>
#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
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
static_assert(kRelayEndMessageLimit > protocol::kMaxMessageBytes,
              "a message over the session's limit reaches the relay, which names its sender");
// How often, at most, the listener logs what it refused of strangers.
constexpr double kRefusalLogSeconds = 5.0;

// The transport whose host ENet is servicing on this thread: ENet's datagram hook has no room for
// its owner.
thread_local EnetTransport* tServicing = nullptr;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Has the system drop, before they reach the socket, datagrams ENet cannot read: an empty one ends
// ENet's reading for the rest of a service, one over its largest datagram fails the service. A
// UDP socket's filter sees the UDP header (8 bytes) in front of the payload. Where no filter can
// be attached, DatagramWaiting drops them instead.
void DropUnreadableDatagrams(ENetSocket socket) {
    static sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 8, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 8 + ENET_PROTOCOL_MAXIMUM_MTU, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFFu),
        BPF_STMT(BPF_RET | BPF_K, 0),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
    setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
}

std::string AddressText(std::uint32_t host) {
    char text[INET_ADDRSTRLEN] = "?";
    in_addr a{};
    a.s_addr = host;
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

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
        // A sender starts a new bundle before kBundleBytes, so only a lone message is longer: a
        // longer bundle of many tiny messages would turn one packet into a flood of events (it is
        // refused at its second message, before it costs more).
        if (!r.Ok() || length > r.Remaining() || (!out.empty() && bundle.size() > kBundleBytes)) {
            out.clear();
            return false;
        }
        out.push_back(r.Rest().first(length));
        r.Skip(length);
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
    : host_(host),
      listener_(listener),
      address_(std::move(address)),
      options_(options),
      halfOpen_(listener ? host->peerCount : 0) {}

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
    host->maximumPacketSize = kRelayEndMessageLimit;
    host->intercept = &EnetTransport::Intercept;
    DropUnreadableDatagrams(host->socket);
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
    host->maximumPacketSize = kClientEndMessageLimit;
    DropUnreadableDatagrams(host->socket);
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
    // A round of polls (until one finds nothing) services ENet until the socket holds nothing more:
    // a service also walks every peer to send, which a busy relay with many peers cannot afford
    // per datagram, but ENet reads at most 256 datagrams a service.
    ENetEvent e;
    while (queue_.empty()) {
        if (enet_host_check_events(host_, &e) > 0) {
            Handle(e);
        } else if (!ServiceOnce(e)) {
            break;
        }
    }
    if (queue_.empty()) {
        servicesThisRound_ = 0;
        return false;
    }
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool EnetTransport::ServiceOnce(ENetEvent& e) {
    if (servicesThisRound_ >= kMaxServicesPerRound) return false;
    const bool waiting = DatagramWaiting();  // and nothing unreadable at the head of the socket
    if (servicesThisRound_ > 0 && !waiting) return false;
    if (servicesThisRound_++ == 0) {
        EmitAll();  // what was sent since the last flush goes out with the round's first service
        if (listener_) Sweep();
    }
    tServicing = this;
    const int got = enet_host_service(host_, &e, 0);
    tServicing = nullptr;
    for (const auto& [peer, bytes] : overLimit_)
        if (peers_.count(peer))
            Close(peer, DisconnectReason::OverLimit,
                  Str("a message of ", bytes, " bytes (this end takes in ", host_->maximumPacketSize, ")"));
    overLimit_.clear();
    if (got > 0) Handle(e);
    return true;
}

bool EnetTransport::DatagramWaiting() {
    for (int dropped = 0; dropped < 4096; ++dropped) {
        // With MSG_TRUNC the system tells the datagram's whole length.
        const ssize_t length = recv(host_->socket, nullptr, 0, MSG_PEEK | MSG_DONTWAIT | MSG_TRUNC);
        if (length < 0) return false;
        if (length > 0 && length <= static_cast<ssize_t>(ENET_PROTOCOL_MAXIMUM_MTU)) return true;
        recv(host_->socket, nullptr, 0, MSG_DONTWAIT);
        ++refusals_.unreadable;
    }
    return true;
}

int EnetTransport::Intercept(ENetHost* host, ENetEvent*) {
    EnetTransport* self = tServicing;
    if (!self || self->host_ != host) return 0;
    return self->Inspect({host->receivedData, host->receivedDataLength}, host->receivedAddress);
}

int EnetTransport::Inspect(std::span<const std::uint8_t> datagram, const ENetAddress& from) {
    // ENet's framing: a header (the peer's slot and flags, then the sent time when flagged), then
    // commands, each of a fixed size by kind, the sending ones followed by their data.
    constexpr std::size_t kShortHeader = offsetof(ENetProtocolHeader, sentTime);
    if (datagram.size() < kShortHeader) return 0;
    std::uint16_t word = 0;
    std::memcpy(&word, datagram.data(), sizeof word);
    const std::uint16_t flags = ENET_NET_TO_HOST_16(word);
    if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0;  // ENet drops it: we compress nothing
    const std::uint16_t slot = flags & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    const auto session = static_cast<std::uint8_t>((flags & ENET_PROTOCOL_HEADER_SESSION_MASK) >>
                                                   ENET_PROTOCOL_HEADER_SESSION_SHIFT);
    std::size_t at =
        (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : kShortHeader;
    while (at + sizeof(ENetProtocolCommandHeader) <= datagram.size()) {
        const std::uint8_t kind = datagram[at] & ENET_PROTOCOL_COMMAND_MASK;
        const std::size_t size = enet_protocol_command_size(kind);
        if (size == 0 || at + size > datagram.size()) return 0;
        ENetProtocol command;
        std::memcpy(&command, datagram.data() + at, size);
        at += size;
        if (kind == ENET_PROTOCOL_COMMAND_CONNECT && slot == ENET_PROTOCOL_MAXIMUM_PEER_ID) {
            std::size_t& waiting = halfOpenAt_[from.host];
            if (waiting >= options_.maxHalfOpenPerAddress) {
                ++refusals_.connects;
                refusals_.lastAddress = from.host;
                return 1;  // swallowed: ENet never sees it
            }
            ++waiting;
            return 0;
        }
        std::uint16_t data = 0;
        switch (kind) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
                data = command.sendReliable.dataLength;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
                data = command.sendUnreliable.dataLength;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
                data = command.sendUnsequenced.dataLength;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
                data = command.sendFragment.dataLength;
                const std::uint32_t total = ENET_NET_TO_HOST_32(command.sendFragment.totalLength);
                if (total > host_->maximumPacketSize && slot < host_->peerCount) {
                    // Only what ENet itself takes as the peer's: from its address and port, in its session.
                    const ENetPeer& peer = host_->peers[slot];
                    if (peer.data && peer.address.host == from.host && peer.address.port == from.port &&
                        session == peer.incomingSessionID) {
                        // ENet would drop it without a word, and the sender would resend it until
                        // it gave up: the peer is closed instead, with the reason.
                        overLimit_.emplace_back(
                            static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer.data)), total);
                        return 1;
                    }
                }
                break;
            }
            default:
                break;
        }
        at += ENET_NET_TO_HOST_16(data);
    }
    return 0;
}

void EnetTransport::Sweep() {
    const double now = SteadySeconds();
    halfOpenAt_.clear();
    for (std::size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer& peer = host_->peers[i];
        HalfOpen& h = halfOpen_[i];
        if (peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
            h.since = -1;
            continue;
        }
        if (h.since < 0 || h.connectId != peer.connectID) {
            h = {peer.connectID, now};
        } else if (now - h.since >= options_.halfOpenTimeoutMs / 1000.0) {
            enet_peer_reset(&peer);  // never answered: the slot is free again
            h.since = -1;
            ++refusals_.timedOut;
            continue;
        }
        ++halfOpenAt_[peer.address.host];
    }
    Refusals& r = refusals_;
    if ((r.connects || r.timedOut || r.unreadable) &&
        (r.loggedAt < 0 || now - r.loggedAt >= kRefusalLogSeconds)) {
        Log::Warning(Str("relay: since the last report, refused ", r.connects,
                         " connection attempts from addresses with ", options_.maxHalfOpenPerAddress,
                         " unanswered already (the last from ", AddressText(r.lastAddress), "), dropped ",
                         r.timedOut, " connections unanswered for ", options_.halfOpenTimeoutMs, " ms and ",
                         r.unreadable, " unreadable datagrams"));
        r = {};
        r.loggedAt = now;
    }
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
                if (!ok)
                    Close(out.peer, DisconnectReason::IncompatibleVersion,
                          Str("a malformed bundle of ", bytes, " bytes"));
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

void EnetTransport::Close(PeerId from, DisconnectReason reason, const std::string& why) {
    if (listener_)
        Log::Error(Str("relay: closed peer ", from, ": ", why));
    else
        Log::Warning(Str("network: closed the connection to ", address_, ": ", why));
    Disconnect(from, reason);
    TransportEvent gone;
    gone.type = TransportEvent::Type::Disconnected;
    gone.peer = from;
    gone.disconnectReason = reason;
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
