#pragma once
// The one interface between the session package and the wire. A client's transport has one peer,
// the relay (kRelayPeer); the relay's transport has one peer per connected client. Messages are
// datagrams: delivered whole or not at all. Reliable-ordered datagrams to one peer arrive, all of
// them, in the order sent; unreliable-sequenced ones may be lost, are never handed out before a
// reliable one sent before them, and one that arrives after a newer one of either kind from the
// same sender is dropped. Everything runs on the caller's thread: Poll hands out what has
// arrived, nothing is called back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/net/wire/ShutdownReason.h"

namespace engine {

using PeerId = std::uint32_t;
constexpr PeerId kRelayPeer = 0;

// The largest message each end of a transport sends or takes in: the relay's end room above the
// session's own limit (so a message over that reaches the relay, which names the sender and closes
// its connection), a client's more (a late joiner's snapshot travels in parts of the session's
// limit, but a client takes whole what it is sent). A transport refuses to send more; the relay's
// end closes a peer that sends it more (OverLimit).
constexpr std::size_t kRelayEndMessageLimit = 1024 * 1024;
constexpr std::size_t kClientEndMessageLimit = 16 * 1024 * 1024;

enum class Delivery : std::uint8_t { ReliableOrdered, UnreliableSequenced };

struct TransportEvent {
    enum class Type : std::uint8_t { Connected, Disconnected, ConnectFailed, Received };
    Type type = Type::Received;
    PeerId peer = kRelayPeer;
    Delivery delivery = Delivery::ReliableOrdered;
    DisconnectReason disconnectReason = DisconnectReason::None;
    ConnectFailedReason connectFailedReason = ConnectFailedReason::None;
    std::vector<std::uint8_t> data;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Queues a datagram for `peer`; false when there is no such connected peer, or the datagram is
    // over this end's limit.
    virtual bool Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) = 0;
    // The next event that has arrived, if any.
    virtual bool Poll(TransportEvent& event) = 0;
    // Closes the connection; the other side sees `reason`. No event for it comes back here.
    virtual void Disconnect(PeerId peer, DisconnectReason reason = DisconnectReason::ClosedByRemote) = 0;
    // Hands what Send queued to the wire now (a transport may hold datagrams back to send them
    // together); the runner and the relay call it once they have sent a round.
    virtual void Flush() {}
    // Where this transport connects to, as shown in connect-failed callbacks.
    virtual std::string_view Address() const = 0;
};

}  // namespace engine
