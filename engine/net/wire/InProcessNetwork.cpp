/*
 * Simulates the wire by stamping each packet with an arrival time and keeping it in the receiver's
 * inbox until that end polls at or after that time. Endpoints only forward calls to the network
 * they share, which holds every inbox and link. A connection needs both ends to poll: the listener
 * takes the request and opens its side, and the client opens its own when it takes the answer.
 * Sending sets times and counters, while polling compares those counters to decide which
 * unreliable data is stale. Random draws come from one generator, so adding, removing or
 * reordering a draw changes the deliveries that follow.
 */
#include "engine/net/wire/InProcessNetwork.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// The standard heap functions put the greatest element in front, so "later" takes the place of
// "less" to bring the earliest packet there. At equal times the lower order wins: of two packets
// due at 1.17 with orders 3 and 4, number 3 comes out first.
bool Later(const auto& a, const auto& b) { return a.at != b.at ? a.at > b.at : a.order > b.order; }
}  // namespace

// One end of the in-process network, handed out as a Transport.
class InProcessEndpoint final : public Transport {
public:
    InProcessEndpoint(std::shared_ptr<InProcessNetwork> net, std::uint32_t id)
        : net_(std::move(net)), id_(id), address_(id == 0 ? "inprocess:listener" : "inprocess:relay") {}
    // The body runs before net_ is released, so the network is still alive here even when this
    // endpoint is its last owner.
    ~InProcessEndpoint() override { net_->Close(id_); }

    bool Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) override {
        return net_->Send(id_, peer, data, delivery);
    }
    bool Poll(TransportEvent& event) override { return net_->Poll(id_, event); }
    void Disconnect(PeerId peer, DisconnectReason reason) override { net_->Disconnect(id_, peer, reason); }
    std::string_view Address() const override { return address_; }

private:
    std::shared_ptr<InProcessNetwork> net_;
    std::uint32_t id_;
    std::string address_;
};

std::shared_ptr<InProcessNetwork> InProcessNetwork::Create(std::shared_ptr<Clock> clock, std::uint32_t seed) {
    // The constructor is private, which rules out make_shared; shared ownership is required
    // because Listen and Connect call shared_from_this.
    return std::shared_ptr<InProcessNetwork>(new InProcessNetwork(std::move(clock), seed));
}

InProcessNetwork::InProcessNetwork(std::shared_ptr<Clock> clock, std::uint32_t seed)
    : clock_(std::move(clock)), random_(seed) {}

// Draws a random number even when jitter is zero, unlike the loss and reorder checks, which draw
// only when their chance is above zero.
double InProcessNetwork::Delay() { return conditions_.latency + conditions_.jitter * random_.NextDouble(); }

InProcessNetwork::Endpoint* InProcessNetwork::Find(std::uint32_t id) {
    auto it = endpoints_.find(id);
    return it == endpoints_.end() || !it->second.open ? nullptr : &it->second;
}

void InProcessNetwork::Push(Endpoint& to, Packet packet) {
    // One counter serves all inboxes, so packets due at the same time leave in the order they were
    // pushed.
    packet.order = nextOrder_++;
    to.inbox.push_back(std::move(packet));
    std::push_heap(to.inbox.begin(), to.inbox.end(),
                   [](const Packet& a, const Packet& b) { return Later(a, b); });
}

std::unique_ptr<Transport> InProcessNetwork::Listen() {
    if (listening_) return nullptr;
    listening_ = true;
    endpoints_[kListener] = Endpoint{kListener, true, {}, {}};
    return std::make_unique<InProcessEndpoint>(shared_from_this(), kListener);
}

std::unique_ptr<Transport> InProcessNetwork::Connect() {
    const std::uint32_t id = nextClient_++;
    Endpoint& client = endpoints_[id];
    client.id = id;
    Packet p;
    p.from = id;
    if (Endpoint* listener = Find(kListener)) {
        // The request reaches the listener, which answers when it polls it.
        p.type = TransportEvent::Type::Connected;
        p.at = Now() + Delay();
        Push(*listener, std::move(p));
    } else {
        p.from = kRelayPeer;
        p.type = TransportEvent::Type::ConnectFailed;
        p.connectFailedReason = ConnectFailedReason::RelayUnreachable;
        // A failure takes a round trip to notice: a single draw, doubled.
        p.at = Now() + 2 * Delay();
        Push(client, std::move(p));
    }
    return std::make_unique<InProcessEndpoint>(shared_from_this(), id);
}

bool InProcessNetwork::Send(std::uint32_t from, PeerId to, std::span<const std::uint8_t> data,
                            Delivery delivery) {
    Endpoint* self = Find(from);
    if (!self) return false;
    auto link = self->links.find(to);
    if (link == self->links.end() || !link->second.up) return false;
    if (data.size() > (from == kListener ? kRelayEndMessageLimit : kClientEndMessageLimit)) return false;
    if (link->second.broken) return true;  // lost on the way, as on a broken line
    // Counted before loss is drawn, and once however many resends follow, so the totals show what
    // was sent rather than what arrived.
    Totals& totals = from == kListener ? byListener_ : byClients_;
    totals.datagrams++;
    totals.bytes += data.size();
    Endpoint* target = Find(EndpointOf(from, to));
    if (!target) return true;  // gone; the sender learns it from its own disconnect event
    auto back = target->links.find(PeerIdOf(target->id, from));
    if (back == target->links.end() || !back->second.up || back->second.broken) return true;

    Packet p;
    // Each end has its own name for the other: client 3 sends to kRelayPeer, and the listener sees
    // the data come from peer 3.
    p.from = PeerIdOf(target->id, from);
    p.delivery = delivery;
    p.data.assign(data.begin(), data.end());
    Link& l = link->second;
    if (delivery == Delivery::ReliableOrdered) {
        double at = Now() + Delay();
        // Each lost attempt adds a resend interval. With latency 0.05 and no jitter, a datagram
        // sent at 1.0 and lost once arrives at 1.05 + 0.12 = 1.17.
        while (conditions_.loss > 0 && random_.NextDouble() < conditions_.loss)
            at += 2 * conditions_.latency + 0.02;
        // A reliable datagram never gets ahead of the previous one: if that one is due at 1.17,
        // one that would arrive at 1.06 is moved to 1.17 and follows it by push order.
        at = std::max(at, l.lastReliableAt);
        l.lastReliableAt = at;
        p.at = at;
        p.reliableCount = ++l.sentReliable;
    } else {
        // Numbered before the loss check, so a lost datagram leaves a gap, which the receiver
        // accepts because it only asks for a higher number. The reliable count records which
        // reliable datagrams came before this one.
        p.sequence = ++l.sentSequence;
        p.reliableCount = l.sentReliable;
        if (conditions_.loss > 0 && random_.NextDouble() < conditions_.loss) return true;
        // Never ahead of the reliable datagrams sent before it (it is pushed after them).
        p.at = std::max(Now() + Delay(), l.lastReliableAt);
        // The extra delay exceeds the longest normal trip, so a datagram sent at the same moment
        // and not held back itself arrives first.
        if (conditions_.reorder > 0 && random_.NextDouble() < conditions_.reorder)
            p.at += conditions_.latency + conditions_.jitter + 0.01;
    }
    Push(*target, std::move(p));
    return true;
}

bool InProcessNetwork::Poll(std::uint32_t self, TransportEvent& event) {
    const double now = Now();
    const auto later = [](const Packet& a, const Packet& b) { return Later(a, b); };
    while (true) {
        Endpoint* ep = Find(self);
        // The heap's front is the earliest packet, so if it is not due yet, nothing else is.
        if (!ep || ep->inbox.empty() || ep->inbox.front().at > now) return false;
        std::pop_heap(ep->inbox.begin(), ep->inbox.end(), later);
        Packet p = std::move(ep->inbox.back());
        ep->inbox.pop_back();

        if (p.type == TransportEvent::Type::Connected && self == kListener) {
            // A connection request: accept it if the client still waits, and tell it so.
            Endpoint* client = Find(p.from);
            if (!client) continue;
            ep->links[p.from].up = true;
            Packet answer;
            answer.type = TransportEvent::Type::Connected;
            answer.from = kRelayPeer;
            // Timed from the request's arrival, not from this poll, so a listener that polls late
            // adds no latency of its own. A request due at 1.05 but polled at 1.2 is answered at
            // 1.10 with a latency of 0.05, which is already due.
            answer.at = p.at + Delay();
            // Creates the client's link, still not up. From here on, a closing listener gives this
            // client a Disconnected instead of a ConnectFailed, timed no earlier than the
            // Connected it follows.
            client->links[kRelayPeer].lastReliableAt = answer.at;
            Push(*client, std::move(answer));
        } else if (p.type == TransportEvent::Type::Connected) {
            // The relay accepted; the client's side of the link opens now.
            ep->links[kRelayPeer].up = true;
        } else if (p.type == TransportEvent::Type::Received) {
            auto link = ep->links.find(p.from);
            // Data still in flight is discarded once this end has dropped the link or the link was
            // severed, reliable data included.
            if (link == ep->links.end() || !link->second.up || link->second.broken) continue;
            if (p.delivery == Delivery::UnreliableSequenced) {
                // Overtaken by a later datagram of either kind: dropped.
                if (p.sequence <= link->second.receivedSequence ||
                    p.reliableCount < link->second.receivedReliable)
                    continue;
                link->second.receivedSequence = p.sequence;
            } else {
                link->second.receivedReliable = p.reliableCount;
            }
        } else if (p.type == TransportEvent::Type::Disconnected) {
            auto link = ep->links.find(p.from);
            // A missing link means this end disconnected first or was already told, so a
            // connection's end is reported at most once.
            if (link == ep->links.end()) continue;
            ep->links.erase(link);
        }
        event.type = p.type;
        event.peer = p.from;
        event.delivery = p.delivery;
        event.disconnectReason = p.disconnectReason;
        event.connectFailedReason = p.connectFailedReason;
        event.data = std::move(p.data);
        return true;
    }
}

void InProcessNetwork::Disconnect(std::uint32_t from, PeerId to, DisconnectReason reason) {
    Endpoint* self = Find(from);
    if (!self) return;
    auto link = self->links.find(to);
    if (link == self->links.end()) return;
    // Copied out because erasing the link destroys it. The caller's side closes at once and gets
    // no event of its own.
    const double after = link->second.lastReliableAt;
    self->links.erase(link);
    if (Endpoint* target = Find(EndpointOf(from, to))) {
        Packet p;
        p.type = TransportEvent::Type::Disconnected;
        p.from = PeerIdOf(target->id, from);
        p.disconnectReason = reason;
        p.at = std::max(Now() + Delay(), after);  // after what was already on its way
        Push(*target, std::move(p));
    }
}

void InProcessNetwork::Sever(PeerId peer) {
    Endpoint* client = Find(peer);
    Endpoint* listener = Find(kListener);
    if (!client || !listener) return;
    for (auto [ep, other] : {std::pair{client, kRelayPeer}, std::pair{listener, peer}}) {
        auto link = ep->links.find(other);
        // Skipping a link already broken keeps a second call from queuing another notice.
        if (link == ep->links.end() || link->second.broken) continue;
        link->second.broken = true;
        Packet p;
        p.type = TransportEvent::Type::Disconnected;
        p.from = other;
        p.disconnectReason = DisconnectReason::ConnectionLost;
        // No need to wait for lastReliableAt, since Poll discards data on a broken link anyway.
        // Each end draws its own delay, so they may learn of the break at different times.
        p.at = Now() + Delay();
        Push(*ep, std::move(p));
    }
}

void InProcessNetwork::Close(std::uint32_t self) {
    Endpoint* ep = Find(self);
    if (!ep) return;
    if (self != kListener) {
        // The peers are collected first because Disconnect erases from the map being walked. This
        // must also happen while the endpoint is open, as Disconnect finds it through Find.
        std::vector<PeerId> peers;
        for (auto& [peer, link] : ep->links)
            if (link.up && !link.broken) peers.push_back(peer);
        for (PeerId peer : peers) Disconnect(self, peer, DisconnectReason::ClosedByRemote);
    }
    ep->open = false;
    if (self == kListener) {
        listening_ = false;
        // The relay is gone: connected clients lose their connection, waiting ones fail.
        for (auto& [id, client] : endpoints_) {
            if (id == kListener || !client.open) continue;
            Packet p;
            p.from = kRelayPeer;
            p.at = Now() + Delay();
            if (auto link = client.links.find(kRelayPeer); link != client.links.end()) {
                p.at = std::max(p.at, link->second.lastReliableAt);
                p.type = TransportEvent::Type::Disconnected;
                p.disconnectReason = DisconnectReason::ConnectionLost;
            } else {
                p.type = TransportEvent::Type::ConnectFailed;
                p.connectFailedReason = ConnectFailedReason::RelayUnreachable;
            }
            Push(client, std::move(p));
        }
    }
    ep->inbox.clear();
    ep->links.clear();
    // Comes last, since ep points into this map.
    endpoints_.erase(self);
}

}  // namespace engine
