#pragma once
// A transport that hands out a fixed list of events and swallows what is sent: the fuzz input,
// cut into messages (or bundles of them), as if they had arrived from the wire.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/net/wire/EnetTransport.h"
#include "engine/net/wire/Transport.h"

namespace fuzz {

class ScriptedTransport final : public engine::Transport {
public:
    std::deque<engine::TransportEvent> events;

    bool Send(engine::PeerId, std::span<const std::uint8_t>, engine::Delivery) override { return true; }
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
        e.data = std::move(data);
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
};

// Cuts the input into (selector, message) pieces: a selector byte, a 16-bit little-endian length,
// then that many bytes (fewer at the end).
template <class F>
void ForEachMessage(const std::uint8_t* data, std::size_t size, F&& f) {
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t selector = data[at];
        std::size_t length = data[at + 1] | (data[at + 2] << 8);
        at += 3;
        length = std::min(length, size - at);
        f(selector, std::vector<std::uint8_t>(data + at, data + at + length));
        at += length;
    }
}

}  // namespace fuzz
