#pragma once
// The loop of a relay serving over UDP (the relay executable's, the benchmark's): it waits for
// datagrams and runs the relay at most once per `interval`, so that under load one run handles a
// batch (each run walks every peer once to send) and no datagram waits longer than about that.
#include <functional>

#include "engine/net/relay/Relay.h"
#include "engine/net/wire/EnetTransport.h"

namespace engine {

void ServeRelay(Relay& relay, EnetTransport& wire, const std::function<bool()>& running,
                double interval = 0.0005);

}  // namespace engine
