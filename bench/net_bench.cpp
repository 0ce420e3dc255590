// The relay's logic under load: many simulated clients in five-player sessions, each moving one
// avatar every network tick. Reports the relay's CPU time per client per tick and the bytes one
// moving avatar costs per second: sent by its owner, and sent by the relay to each other peer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/net/InProcessNetwork.h"
#include "engine/net/Protocol.h"
#include "engine/net/Relay.h"

namespace {

using namespace engine;
using protocol::Msg;

// An avatar's state block as the runner lays it out: transform (position 3, rotation 4 words),
// animator parameters (speed, grounded, state) and the player's nickname (17) and outfit (6).
constexpr std::size_t kWords = 7 + 3 + 17 + 6;

struct SimClient {
    std::unique_ptr<Transport> transport;
    PlayerRef player;
    NetworkId avatar;
    std::vector<std::uint32_t> block = std::vector<std::uint32_t>(kWords, 0);
    std::vector<std::uint32_t> sent = std::vector<std::uint32_t>(kWords, 0);
    std::uint64_t bytesUp = 0;

    void Send(const WireWriter& w) {
        transport->Send(kRelayPeer, w.Data(), Delivery::ReliableOrdered);
        bytesUp += w.Size();
    }
    // Drains what arrived; remembers the player the relay gave it.
    void Drain() {
        TransportEvent e;
        while (transport->Poll(e)) {
            if (e.type != TransportEvent::Type::Received || e.data.size() < 2) continue;
            if (e.data[1] == static_cast<std::uint8_t>(Msg::Joined)) {
                WireReader r(e.data);
                Msg kind;
                protocol::ReadHeader(r, kind);
                protocol::JoinedInfo j;
                protocol::Read(r, j);
                player = j.local;
            }
        }
    }
    // One tick of walking in a circle: position x and z, the yaw of the rotation, the speed.
    void Move(std::uint32_t tick, int seed) {
        const float t = tick * 0.02f + seed;
        auto put = [&](std::size_t i, float v) { std::memcpy(&block[i], &v, 4); };
        put(0, std::cos(t) * 10);
        put(2, std::sin(t) * 10);
        put(4, std::sin(t / 2));  // rotation y
        put(6, std::cos(t / 2));  // rotation w
        put(7, 5.0f + std::sin(t));
        WireWriter w(64);
        protocol::Begin(w, Msg::State);
        w.U32(avatar.Raw());
        w.U32(tick);
        if (protocol::WriteStateRuns(w, block, sent) > 0) Send(w);
    }
};

struct Load {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InProcessNetwork> net = InProcessNetwork::Create(clock);
    Relay relay{net->Listen(), clock};
    std::vector<SimClient> clients;

    void Settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            relay.Update();
            for (auto& c : clients) c.Drain();
        }
    }

    explicit Load(int count) {
        clients.resize(count);
        for (auto& c : clients) c.transport = net->Connect();
        Settle();
        for (int i = 0; i < count; ++i) {
            WireWriter w;
            protocol::Begin(w, Msg::StartGame);
            protocol::StartRequest req;
            req.name = "Session" + std::to_string(i / 5);
            req.playerCount = 5;
            protocol::Write(w, req);
            clients[i].Send(w);
        }
        Settle();
        for (auto& c : clients) {
            c.avatar = NetworkId::ForSpawn(c.player, 1);
            protocol::ObjectRecord rec;
            rec.id = c.avatar;
            rec.prefab = 1;
            rec.inputAuthority = c.player;
            rec.words = c.block;
            WireWriter w;
            protocol::Begin(w, Msg::Spawn);
            protocol::WriteObject(w, rec, false);
            c.Send(w);
        }
        Settle();
    }
};

void RelayTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Load load(count);
    const auto downBefore = load.net->SentByListener().bytes;
    std::uint64_t upBefore = 0;
    for (auto& c : load.clients) upBefore += c.bytesUp;
    std::uint32_t tick = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ++tick;
        load.clock->Advance(1.0 / protocol::kTickRate);
        for (int i = 0; i < count; ++i) load.clients[i].Move(tick, i);
        state.ResumeTiming();
        load.relay.Update();
        state.PauseTiming();
        for (auto& c : load.clients) c.Drain();
        state.ResumeTiming();
    }
    std::uint64_t up = 0;
    for (auto& c : load.clients) up += c.bytesUp;
    const double seconds = static_cast<double>(state.iterations()) / protocol::kTickRate;
    const double avatars = count;
    state.counters["clients"] = count;
    state.counters["relay_ns_per_client_tick"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.counters["up_B_per_s_per_avatar"] = (up - upBefore) / seconds / avatars;
    state.counters["down_B_per_s_per_avatar_per_peer"] =
        (load.net->SentByListener().bytes - downBefore) / seconds / avatars / 4.0;
}
BENCHMARK(RelayTick)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
