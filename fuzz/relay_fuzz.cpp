// Feeds the relay's decoder: three peers whose messages come from the input. With the high bit of
// the first byte set, each peer first starts a session properly, so the rest reaches a live one.
// A piece whose selector has bit 6 set is a bundle, split as the UDP transport splits one.
#include <cstdint>
#include <memory>

#include "ScriptedTransport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/wire/Protocol.h"

namespace {
std::vector<std::uint8_t> Start(const char* name, std::int32_t scene) {
    engine::WireWriter w;
    engine::protocol::Begin(w, engine::protocol::Msg::StartGame);
    engine::protocol::StartRequest req;
    req.name = name;
    req.sceneIndex = scene;
    engine::protocol::Write(w, req);
    return w.Take();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto owned = std::make_unique<fuzz::ScriptedTransport>(true);
    fuzz::ScriptedTransport& wire = *owned;
    auto clock = std::make_shared<engine::FakeClock>();
    engine::RelayConfig config;
    config.maxMessagesPerSecond = 64;
    engine::Relay relay(std::move(owned), clock, config);
    for (engine::PeerId p = 1; p <= 3; ++p) wire.Connected(p);
    if (size > 0 && (data[0] & 0x80)) {
        const std::int32_t scene = (data[0] & 0x40) ? 2 : -1;
        for (engine::PeerId p = 1; p <= 3; ++p) wire.Received(p, Start("F", scene));
    }
    relay.Update();
    fuzz::ForEachMessage(data, size, [&](std::uint8_t selector, std::vector<std::uint8_t> message) {
        const engine::PeerId peer = 1 + selector % 4;  // 4: one the relay does not know
        if (selector & 0x80) {
            engine::TransportEvent e;
            e.type = engine::TransportEvent::Type::Disconnected;
            e.peer = peer;
            wire.events.push_back(std::move(e));
        } else if (selector & 0x40) {
            wire.ReceivedBundle(peer, message);
        } else {
            wire.Received(peer, std::move(message));
        }
        clock->Advance(0.01);
        relay.Update();
    });
    return 0;
}
