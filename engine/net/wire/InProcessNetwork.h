#pragma once
// A deterministic network inside one process: one listening end (the relay's) and any number of
// client ends, all on one clock (a FakeClock in tests). Datagrams arrive after the set latency
// plus a seeded random jitter; unreliable ones may be lost or held back so that later ones
// overtake them (and are then dropped as out of sequence); reliable ones are never lost: a lost
// attempt costs a resend interval, and they still arrive in order. Both kinds on one link form
// one sequence: an unreliable datagram never arrives before a reliable one sent before it, and
// is dropped once a reliable one sent after it has arrived. A datagram over its end's limit
// (Transport.h) is refused, as on the wire. The same seed and the same calls give the same
// deliveries.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/net/wire/Transport.h"

namespace engine {

struct LinkConditions {
    double latency = 0.0;  // one way, seconds
    double jitter = 0.0;   // extra delay drawn from [0, jitter]
    double loss = 0.0;     // chance that one attempt of a datagram is lost
    double reorder = 0.0;  // chance that an unreliable datagram is held back past later ones
};

class InProcessNetwork : public std::enable_shared_from_this<InProcessNetwork> {
public:
    static std::shared_ptr<InProcessNetwork> Create(std::shared_ptr<Clock> clock, std::uint32_t seed = 1);

    void SetConditions(const LinkConditions& conditions) { conditions_ = conditions; }
    const LinkConditions& Conditions() const { return conditions_; }

    // The relay's end. While it lives, Connect() reaches it; a second listener is refused (null).
    std::unique_ptr<Transport> Listen();
    // A client's end: a Connected (or ConnectFailed) event for the relay peer follows.
    std::unique_ptr<Transport> Connect();
    // Breaks the connection of client `peer` (the id the listener knows it by) without notice:
    // both ends see ConnectionLost.
    void Sever(PeerId peer);

    // Totals over the network's life: datagrams and payload bytes handed to Send by the listener
    // or by all clients together.
    struct Totals {
        std::uint64_t datagrams = 0;
        std::uint64_t bytes = 0;
    };
    const Totals& SentByListener() const { return byListener_; }
    const Totals& SentByClients() const { return byClients_; }

private:
    friend class InProcessEndpoint;
    struct Packet {
        double at = 0;
        std::uint64_t order = 0;
        PeerId from = 0;  // the sender as the receiver names it
        TransportEvent::Type type = TransportEvent::Type::Received;
        Delivery delivery = Delivery::ReliableOrdered;
        std::uint32_t sequence = 0;
        std::uint32_t reliableCount = 0;  // reliable datagrams sent on its link up to it, itself included
        DisconnectReason disconnectReason = DisconnectReason::None;
        ConnectFailedReason connectFailedReason = ConnectFailedReason::None;
        std::vector<std::uint8_t> data;
    };
    struct Link {
        bool up = false;
        bool broken = false;  // severed: nothing more goes through, its end is on its way
        double lastReliableAt = 0;
        std::uint32_t sentSequence = 0;      // unreliable datagrams sent on this link
        std::uint32_t receivedSequence = 0;  // newest unreliable datagram delivered on it
        std::uint32_t sentReliable = 0;      // reliable datagrams sent on this link
        std::uint32_t receivedReliable = 0;  // reliable datagrams delivered on it
    };
    struct Endpoint {
        std::uint32_t id = 0;  // 0 is the listener
        bool open = true;
        std::vector<Packet> inbox;               // a heap on (at, order)
        std::unordered_map<PeerId, Link> links;  // by the peer id this endpoint uses
    };
    static constexpr std::uint32_t kListener = 0;

    explicit InProcessNetwork(std::shared_ptr<Clock> clock, std::uint32_t seed);
    double Now() const { return clock_->Now(); }
    double Delay();
    Endpoint* Find(std::uint32_t id);
    void Push(Endpoint& to, Packet packet);
    bool Send(std::uint32_t from, PeerId to, std::span<const std::uint8_t> data, Delivery delivery);
    bool Poll(std::uint32_t self, TransportEvent& event);
    void Disconnect(std::uint32_t from, PeerId to, DisconnectReason reason);
    void Close(std::uint32_t self);
    // The endpoint id behind a peer id as seen from `self`.
    static std::uint32_t EndpointOf(std::uint32_t self, PeerId peer) {
        return self == kListener ? peer : kListener;
    }
    static PeerId PeerIdOf(std::uint32_t self, std::uint32_t endpoint) {
        return self == kListener ? endpoint : kRelayPeer;
    }

    std::shared_ptr<Clock> clock_;
    RandomGenerator random_;
    LinkConditions conditions_;
    std::unordered_map<std::uint32_t, Endpoint> endpoints_;
    bool listening_ = false;
    std::uint32_t nextClient_ = 1;
    std::uint64_t nextOrder_ = 1;
    Totals byListener_, byClients_;
};

}  // namespace engine
