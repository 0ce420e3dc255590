#pragma once
// A transport that hands out a fixed list of events and swallows what is sent: the fuzz input,
// cut into messages (or bundles of them), as if they had arrived from the wire. It keeps the real
// transport's size limits (Transport.h): the relay's end closes a peer whose message is over its
// limit, a client's end never sees such a message, and the relay never sends more than its end
// takes (it sends a large message in parts; anything else is a fault, and stops the fuzzer).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/net/wire/EnetTransport.h"
#include "engine/net/wire/Transport.h"

namespace fuzz {

class ScriptedTransport final : public engine::Transport {
public:
    explicit ScriptedTransport(bool relaysEnd) : relaysEnd_(relaysEnd) {}
    std::deque<engine::TransportEvent> events;

    bool Send(engine::PeerId, std::span<const std::uint8_t> data, engine::Delivery) override {
        if (relaysEnd_ && data.size() > Limit()) __builtin_trap();
        return data.size() <= Limit();
    }
    bool Poll(engine::TransportEvent& e) override {
        if (events.empty()) return false;
        e = std::move(events.front());
        events.pop_front();
        return true;
    }
    void Disconnect(engine::PeerId, engine::DisconnectReason) override {}
    std::string_view Address() const override { return "fuzz"; }

    void Connected(engine::PeerId peer) {
        engine::TransportEvent e;
        e.type = engine::TransportEvent::Type::Connected;
        e.peer = peer;
        events.push_back(std::move(e));
    }
    void Received(engine::PeerId peer, std::vector<std::uint8_t> data) {
        engine::TransportEvent e;
        e.peer = peer;
        if (data.size() > Limit()) {
            if (!relaysEnd_) return;
            e.type = engine::TransportEvent::Type::Disconnected;
            e.disconnectReason = engine::DisconnectReason::OverLimit;
        } else {
            e.data = std::move(data);
        }
        events.push_back(std::move(e));
    }
    // What the UDP transport hands out for a bundle that arrives: its messages, or the peer's
    // disconnection when the bundle is malformed.
    void ReceivedBundle(engine::PeerId peer, const std::vector<std::uint8_t>& bundle) {
        std::vector<std::span<const std::uint8_t>> parts;
        if (!engine::SplitBundle(bundle, parts)) {
            engine::TransportEvent e;
            e.type = engine::TransportEvent::Type::Disconnected;
            e.peer = peer;
            e.disconnectReason = engine::DisconnectReason::IncompatibleVersion;
            events.push_back(std::move(e));
            return;
        }
        for (auto part : parts) Received(peer, std::vector<std::uint8_t>(part.begin(), part.end()));
    }

private:
    std::size_t Limit() const {
        return relaysEnd_ ? engine::kRelayEndMessageLimit : engine::kClientEndMessageLimit;
    }
    bool relaysEnd_;
};

// Cuts the input into (selector, message) pieces: a selector byte, a 16-bit little-endian length,
// a growth byte, then that many bytes (fewer at the end). A growth byte of 0xFC to 0xFF adds 128 KB,
// 256 KB, 512 KB or 1 MB of zeros (1.25 MB at most an input), so that small inputs reach both sides
// of the limits of a message and of each end, while most inputs stay small and quick to run.
template <class F>
void ForEachMessage(const std::uint8_t* data, std::size_t size, F&& f) {
    std::size_t at = 0, budget = engine::kRelayEndMessageLimit + 256 * 1024;
    while (at + 4 <= size) {
        const std::uint8_t selector = data[at];
        std::size_t length = data[at + 1] | (data[at + 2] << 8);
        std::size_t growth = data[at + 3] >= 0xFC ? std::size_t{128 * 1024} << (data[at + 3] - 0xFC) : 0;
        if (growth > budget) growth = 0;
        budget -= growth;
        at += 4;
        length = std::min(length, size - at);
        std::vector<std::uint8_t> message(data + at, data + at + length);
        message.resize(length + growth);
        f(selector, std::move(message));
        at += length;
    }
}

}  // namespace fuzz
