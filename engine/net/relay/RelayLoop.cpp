#include "engine/net/relay/RelayLoop.h"

#include <chrono>
#include <thread>

namespace engine {

void ServeRelay(Relay& relay, EnetTransport& wire, const std::function<bool()>& running, double interval) {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    auto last = Clock::now() - step;
    while (running()) {
        wire.Wait(5);  // wakes for a datagram, or now and then for the time-outs
        std::this_thread::sleep_until(last + step);
        last = Clock::now();
        relay.Update();
    }
}

}  // namespace engine
