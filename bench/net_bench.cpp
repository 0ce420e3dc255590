// The relay under load: many simulated clients in five-player sessions, each moving one avatar
// every network tick. RelayTick runs the relay's logic in process and reports its CPU time per
// client per tick and the bytes one moving avatar costs per second (sent by its owner, and by the
// relay to each other peer). RelayOverLoopback runs the same over UDP on 127.0.0.1 with the relay
// on a thread of its own: its CPU per client per tick, the time from a send to the arrival at the
// other peers of one observed session (median, 99th percentile), the bytes and datagrams on the
// wire (with the IP and UDP headers). The observed session's clients read all the time, as a game
// drawing many frames a tick does, and acknowledge each datagram apart; the load's read once a tick.
// A longer relay pass trades latency for fewer, fuller datagrams. RelayUnderFlood times two
// clients' arrivals while a stranger floods the relay with garbage datagrams.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/relay/RelayLoop.h"
#include "engine/net/wire/EnetTransport.h"
#include "engine/net/wire/InProcessNetwork.h"
#include "engine/net/wire/Protocol.h"
#include "support/Stranger.h"

namespace {

using namespace engine;
using protocol::Msg;

// An avatar's state block as the runner lays it out: transform (position 3, rotation 4 words),
// animator parameters (speed, grounded, state) and the player's nickname (17) and outfit (6).
constexpr std::size_t kWords = 7 + 3 + 17 + 6;
// Over UDP the observed clients' speed word, which changes every tick anyway, carries the send
// time instead, so that timing adds nothing to what goes on the wire.
constexpr std::size_t kStampWord = 7;

std::uint32_t NowMicros() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

struct SimClient {
    std::unique_ptr<Transport> transport;
    PlayerRef player;
    NetworkId avatar;
    std::vector<std::uint32_t> block = std::vector<std::uint32_t>(kWords, 0);
    const std::vector<std::uint32_t> keyframe = std::vector<std::uint32_t>(kWords, 0);  // the spawn's
    std::uint64_t bytesUp = 0;
    bool joined = false;
    bool connected = false;
    std::vector<double>* latencies = nullptr;  // when set: the send-to-arrival time of others' states, µs

    void Send(const WireWriter& w, Delivery delivery = Delivery::ReliableOrdered) {
        transport->Send(kRelayPeer, w.Data(), delivery);
        bytesUp += w.Size();
    }
    // Drains what arrived; remembers the player the relay gave it.
    void Drain() {
        TransportEvent e;
        while (transport->Poll(e)) {
            connected = connected || e.type == TransportEvent::Type::Connected;
            if (e.type != TransportEvent::Type::Received || e.data.size() < 2) continue;
            if (e.data[1] == static_cast<std::uint8_t>(Msg::Joined)) {
                WireReader r(e.data);
                Msg kind;
                protocol::ReadHeader(r, kind);
                protocol::JoinedInfo j;
                protocol::Read(r, j);
                player = j.local;
                joined = true;
            } else if (latencies && e.data[1] == static_cast<std::uint8_t>(Msg::StateUpdateFrom)) {
                const std::uint32_t now = NowMicros();
                WireReader r(e.data);
                Msg kind;
                protocol::ReadHeader(r, kind);
                r.I32();  // source
                protocol::StateHeader h;
                protocol::Read(r, h);
                std::vector<std::uint32_t> words(kWords, 0);
                if (protocol::ApplyStateRuns(r, words) && words[kStampWord] != 0)
                    latencies->push_back(static_cast<double>(now - words[kStampWord]));
            }
        }
    }
    void Start(const std::string& session) {
        WireWriter w;
        protocol::Begin(w, Msg::StartGame);
        protocol::StartRequest req;
        req.name = session;
        req.playerCount = 5;
        protocol::Write(w, req);
        Send(w);
    }
    void SpawnAvatar() {
        avatar = NetworkId::ForSpawn(player, 1);
        protocol::ObjectRecord rec;
        rec.id = avatar;
        rec.prefab = 1;
        rec.inputAuthority = player;
        rec.words = block;
        WireWriter w;
        protocol::Begin(w, Msg::Spawn);
        protocol::WriteObject(w, rec, false);
        Send(w);
    }
    // One tick of walking in a circle: position x and z, the yaw of the rotation, the speed.
    void Move(std::uint32_t tick, int seed, bool stamp = false) {
        const float t = tick * 0.02f + seed;
        auto put = [&](std::size_t i, float v) { std::memcpy(&block[i], &v, 4); };
        put(0, std::cos(t) * 10);
        put(2, std::sin(t) * 10);
        put(4, std::sin(t / 2));  // rotation y
        put(6, std::cos(t / 2));  // rotation w
        put(7, 5.0f + std::sin(t));
        if (stamp) block[kStampWord] = NowMicros() | 1;
        // As a runner sends a moving object: an update on the spawn's keyframe each tick.
        WireWriter w(64);
        protocol::Begin(w, Msg::StateUpdate);
        protocol::Write(w, protocol::StateHeader{avatar, tick, 0});
        protocol::WriteStateRuns(w, block, keyframe);
        Send(w, Delivery::UnreliableSequenced);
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
        for (int i = 0; i < count; ++i) clients[i].Start("Session" + std::to_string(i / 5));
        Settle();
        for (auto& c : clients) c.SpawnAvatar();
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// One thread's clients over UDP: they connect, join their sessions, spawn, then move every tick
// and drain what arrives in between, until `stop`.
struct UdpGroup {
    std::vector<SimClient> clients;
    std::vector<EnetTransport*> wires;
    std::vector<double> latencies;
    EnetTransport::WireTotals totals;
    bool observed = false;

    void Run(std::uint16_t port, const std::string& prefix, std::atomic<int>& ready,
             const std::atomic<bool>& measuring, const std::atomic<bool>& stop) {
        EnetOptions options;
        options.timeoutMs = 30000;
        options.connectTimeoutMs = 30000;
        for (auto& c : clients) {
            auto wire = EnetTransport::Connect({"127.0.0.1", port}, options);
            wires.push_back(wire.get());
            c.transport = std::move(wire);
            if (observed) c.latencies = &latencies;
        }
        auto drainUntil = [&](auto done) {
            while (!stop && !std::all_of(clients.begin(), clients.end(), done)) {
                for (auto& c : clients) c.Drain();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        };
        drainUntil([](const SimClient& c) { return c.connected; });
        for (std::size_t i = 0; i < clients.size(); ++i) {
            clients[i].Start(prefix + std::to_string(i / 5));
            wires[i]->Flush();
        }
        drainUntil([](const SimClient& c) { return c.joined; });
        for (std::size_t i = 0; i < clients.size(); ++i) {
            clients[i].SpawnAvatar();
            wires[i]->Flush();
        }
        ++ready;
        bool counting = false;
        std::uint32_t tick = 1;
        auto next = std::chrono::steady_clock::now();
        while (!stop) {
            if (measuring && !counting) {
                counting = true;
                latencies.clear();
                for (auto* w : wires) w->TakeTotals();
            }
            // Each client keeps its own phase within the tick, as independent machines would.
            ++tick;
            const auto tickStart = next;
            next += std::chrono::microseconds(1000000 / protocol::kTickRate);
            for (std::size_t i = 0; i < clients.size(); ++i) {
                const auto at =
                    tickStart + (next - tickStart) * static_cast<long>(i) / static_cast<long>(clients.size());
                if (observed) {  // the observed session reads all the time, to time arrivals
                    while (std::chrono::steady_clock::now() < at) {
                        for (auto& c : clients) c.Drain();
                        std::this_thread::sleep_for(std::chrono::microseconds(20));
                    }
                } else {  // the load reads each client once a tick
                    std::this_thread::sleep_until(at);
                    clients[i].Drain();
                }
                clients[i].Move(tick, static_cast<int>(i), observed);
                wires[i]->Flush();
            }
            while (observed && std::chrono::steady_clock::now() < next) {
                for (auto& c : clients) c.Drain();
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        for (auto* w : wires) {
            const auto t = w->TakeTotals();
            totals.sentBytes += t.sentBytes;
            totals.sentDatagrams += t.sentDatagrams;
            totals.receivedBytes += t.receivedBytes;
            totals.receivedDatagrams += t.receivedDatagrams;
        }
    }
};

// The relay on a thread of its own, serving over UDP on 127.0.0.1 as the relay executable does;
// its CPU time is counted from when `measuring` turns true.
struct RelayThread {
    std::unique_ptr<Relay> relay;
    EnetTransport* wire = nullptr;
    std::uint16_t port = 0;
    double cpu = 0;
    std::thread thread;

    bool Start(std::size_t clients, double interval, const std::atomic<bool>& measuring,
               const std::atomic<bool>& stop) {
        EnetOptions options;
        options.maxConnections = clients + 16;
        options.maxHalfOpenPerAddress = clients + 16;  // every client connects from 127.0.0.1 at once
        options.timeoutMs = 30000;
        auto listener = EnetTransport::Listen({"127.0.0.1", 0}, options);
        if (!listener) return false;
        wire = listener.get();
        port = wire->Port();
        RelayConfig config;
        config.maxSessions = 100000;
        relay = std::make_unique<Relay>(std::move(listener), std::make_shared<SystemClock>(), config);
        thread = std::thread([this, interval, &measuring, &stop] {
            pthread_setname_np(pthread_self(), "relay");
            double start = 0;
            bool counting = false;
            ServeRelay(
                *relay, *wire,
                [&] {
                    if (measuring && !counting) {
                        counting = true;
                        start = ThreadCpuSeconds();
                    }
                    return !stop;
                },
                interval);
            cpu = ThreadCpuSeconds() - start;
        });
        return true;
    }
};

// Runs the groups' clients through the relay: once all have spawned and settled, `measuring` for
// `seconds`; then stops everything.
void RunGroups(std::vector<UdpGroup>& groups, RelayThread& relay, std::atomic<bool>& measuring,
               std::atomic<bool>& stop, double seconds) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (std::size_t g = 0; g < groups.size(); ++g)
        threads.emplace_back(
            [&, g] { groups[g].Run(relay.port, "S" + std::to_string(g) + "-", ready, measuring, stop); });
    const auto setupUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ready < static_cast<int>(groups.size()) && std::chrono::steady_clock::now() < setupUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // settle into the tick
    measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    relay.thread.join();
}

void RelayOverLoopback(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double interval = static_cast<double>(state.range(1)) * 1e-6;  // the relay's pass, at most one per
    const int loadThreads = count > 5 ? 8 : 0;
    constexpr double kSeconds = 3.0;
    constexpr double kIpUdpBytes = 28;  // per datagram, not counted by ENet
    Log::SetEcho(false);
    for (auto _ : state) {
        std::atomic<bool> stop{false}, measuring{false};
        RelayThread relay;
        if (!relay.Start(static_cast<std::size_t>(count), interval, measuring, stop)) {
            state.SkipWithError("cannot listen on loopback");
            return;
        }
        std::vector<UdpGroup> groups(loadThreads + 1);
        groups[0].observed = true;
        groups[0].clients.resize(5);
        const int load = count - 5;
        for (int g = 0; g < loadThreads; ++g) {
            const int share = load / 5 / loadThreads * 5;  // whole sessions; the first thread takes the rest
            const int size = share + (g == 0 ? load - share * loadThreads : 0);
            groups[g + 1].clients.resize(static_cast<std::size_t>(size));
        }
        RunGroups(groups, relay, measuring, stop, kSeconds);
        const double relayCpu = relay.cpu;

        const double ticks = kSeconds * protocol::kTickRate;
        std::uint64_t upBytes = 0, upDatagrams = 0, downBytes = 0, downDatagrams = 0;
        for (const auto& g : groups) {
            upBytes += g.totals.sentBytes;
            upDatagrams += g.totals.sentDatagrams;
            downBytes += g.totals.receivedBytes;
            downDatagrams += g.totals.receivedDatagrams;
        }
        state.counters["clients"] = count;
        state.counters["relay_us_per_client_tick"] = relayCpu * 1e6 / (count * ticks);
        state.counters["relay_core_share"] = relayCpu / kSeconds;
        state.counters["latency_p50_us"] = Percentile(groups[0].latencies, 0.5);
        state.counters["latency_p99_us"] = Percentile(groups[0].latencies, 0.99);
        state.counters["wire_up_B_per_s_per_avatar"] =
            (upBytes + kIpUdpBytes * upDatagrams) / kSeconds / count;
        state.counters["wire_down_B_per_s_per_avatar_per_peer"] =
            (downBytes + kIpUdpBytes * downDatagrams) / kSeconds / count / 4.0;
        state.counters["up_datagrams_per_client_tick"] = upDatagrams / ticks / count;
        state.counters["down_datagrams_per_client_tick"] = downDatagrams / ticks / count;
    }
}
// Arguments: clients, and the relay's pass in microseconds (the relay executable's is 500).
BENCHMARK(RelayOverLoopback)
    ->ArgsProduct({{5, 250, 500, 1000}, {500}})
    ->Args({1000, 1000})
    ->Args({1000, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Two clients in one session through the relay while a stranger on one address sends it garbage
// at the given rate (datagrams a second; the mix of Stranger::Flood: empty, over-long, CONNECT and
// random ones): the delay from a send to its arrival at the other client, and the relay's CPU.
void RelayUnderFlood(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0));
    constexpr double kSeconds = 3.0;
    Log::SetEcho(false);
    for (auto _ : state) {
        std::atomic<bool> stop{false}, measuring{false};
        RelayThread relay;
        if (!relay.Start(2, 0.0005, measuring, stop)) {
            state.SkipWithError("cannot listen on loopback");
            return;
        }
        std::atomic<std::uint64_t> flooded{0};
        std::thread stranger([&] {
            nettest::Stranger s(relay.port);
            RandomGenerator random(5);
            std::uint32_t n = 0;
            const auto begin = std::chrono::steady_clock::now();
            while (!stop && rate > 0) {  // paced each millisecond to the rate
                const double due =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() * rate;
                for (; n < due; ++n)
                    if (s.Send(nettest::Stranger::Flood(random, n)) && measuring) ++flooded;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        std::vector<UdpGroup> groups(1);
        groups[0].observed = true;
        groups[0].clients.resize(2);
        RunGroups(groups, relay, measuring, stop, kSeconds);
        stranger.join();
        state.counters["flood_datagrams_per_s"] = static_cast<double>(flooded) / kSeconds;
        state.counters["relay_core_share"] = relay.cpu / kSeconds;
        state.counters["latency_p50_us"] = Percentile(groups[0].latencies, 0.5);
        state.counters["latency_p99_us"] = Percentile(groups[0].latencies, 0.99);
        state.counters["arrivals"] = static_cast<double>(groups[0].latencies.size());
    }
}
BENCHMARK(RelayUnderFlood)->Arg(0)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
