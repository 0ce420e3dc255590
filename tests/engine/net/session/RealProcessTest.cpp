// Games in separate processes over real UDP on 127.0.0.1: the relay executable with three headless
// clients that join one session, spawn, exchange properties and calls, and leave, one of them
// killed mid-session; two clients that play on while a stranger floods the relay; and two games
// that find each other through the relay the first one starts.
//
// Each client is a forked process running a world and a runner; it takes commands ("start NAME",
// "spawn V", "call V", "quit") on a pipe and reports what it sees as lines on another.
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "engine/net/session/OnlineConnector.h"
#include "engine/net/wire/EnetTransport.h"
#include "support/ChildProcess.h"
#include "support/Loopback.h"
#include "support/NetFixture.h"
#include "support/Stranger.h"

namespace nettest {
namespace {

using Steady = std::chrono::steady_clock;
using testing_support::Fork;
using testing_support::FreePort;
using testing_support::Process;

// The relay executable on 127.0.0.1:port; its log lines come through the report pipe.
Process StartRelay(std::uint16_t port) {
    return Fork([port](int, int out) {
        dup2(out, STDERR_FILENO);
        const std::string p = std::to_string(port);
        execl(NIBBET_RELAY_EXE, "nibbet-relay", "--port", p.c_str(), "--region", "test-region",
              "--timeout-ms", "1000", static_cast<char*>(nullptr));
        _exit(127);
    });
}

EnetOptions ClientOptions() {
    EnetOptions o;
    o.timeoutMs = 1000;
    o.connectTimeoutMs = 1000;
    return o;
}

// The headless client: a world and a runner, driven by commands, reporting what it sees.
void Client(int in, int out,
            const std::function<NetworkSettings(std::shared_ptr<const NetworkPrefabTable>)>& settings,
            const std::shared_ptr<OnlineConnector>& connector = nullptr) {
    Log::SetEcho(false);
    fcntl(in, F_SETFL, O_NONBLOCK);
    auto say = [out](const std::string& line) {
        const std::string text = line + "\n";
        if (write(out, text.data(), text.size()) < 0) _exit(3);
    };
    NetworkPrefabId avatar;
    auto prefabs = TestPrefabs(&avatar);
    auto peer = BuildPeer(std::make_shared<SystemClock>(), settings(prefabs));
    if (connector) connector->Attach(*peer->world);
    NetworkRunner& runner = peer->R();
    peer->recorder->onLine = [&](NetworkRunner& r, const std::string& line) {
        say("event " + line);
        if (line == "connected")
            say("region " + r.GetSessionInfo().region + " embedded " +
                std::to_string(connector && connector->EmbeddedRunning()));
    };
    Ref<NetworkObject> mine;
    std::map<std::int32_t, int> seenValues;         // by player: the last value of its avatar
    std::map<std::int32_t, std::size_t> seenCalls;  // by player: calls its avatar has run here
    std::string pending;
    bool quitting = false;
    while (true) {
        char chunk[256];
        const ssize_t n = read(in, chunk, sizeof chunk);
        if (n == 0) _exit(0);  // the test is gone
        if (n > 0) pending.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string cmd = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            const std::string arg = cmd.substr(cmd.find(' ') + 1);
            if (cmd.rfind("start ", 0) == 0) {
                peer->start = runner.StartGame(NamedStart(arg));
            } else if (cmd.rfind("spawn ", 0) == 0) {
                mine = runner.Spawn(avatar, {}, glm::quat(1, 0, 0, 0), runner.LocalPlayer());
                mine->GetBehaviour<Probe>()->value = std::stoi(arg);
                runner.SetPlayerObject(runner.LocalPlayer(), mine.Get());
                say("spawned");
            } else if (cmd.rfind("call ", 0) == 0 && mine) {
                mine->GetBehaviour<Probe>()->toAll(std::stoi(arg));
            } else if (cmd == "quit") {
                quitting = true;
                (void)runner.Shutdown(false);
            }
        }
        peer->world->Frame();
        if (quitting && runner.IsShutDown()) {
            say("bye");
            _exit(0);
        }
        for (auto it = seenValues.begin(); it != seenValues.end();) {  // avatars despawned here
            bool present = false;
            for (NetworkObject* o : peer->world->FindObjectsOfType<NetworkObject>())
                present = present || (!o->IsSceneObject() && o->IsValid() &&
                                      o->StateAuthority().PlayerId() == it->first);
            if (present) {
                ++it;
                continue;
            }
            say("gone #" + std::to_string(it->first));
            it = seenValues.erase(it);
        }
        for (PlayerRef p : runner.ActivePlayers()) {
            NetworkObject* o = runner.GetPlayerObject(p);
            Probe* probe = o ? o->GetBehaviour<Probe>() : nullptr;
            if (!probe || !probe->IsSpawned()) continue;
            const int v = probe->value.Get();
            if (!seenValues.count(p.PlayerId()) || seenValues[p.PlayerId()] != v)
                say("value " + p.ToString() + " " + std::to_string(v));
            seenValues[p.PlayerId()] = v;
            for (std::size_t i = seenCalls[p.PlayerId()]; i < probe->calls.size(); ++i)
                say("call " + std::to_string(probe->calls[i].value) + " from " +
                    probe->calls[i].source.ToString());
            seenCalls[p.PlayerId()] = probe->calls.size();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Process DirectClient(std::uint16_t port) {
    return Fork([port](int in, int out) {
        Client(in, out, [port](std::shared_ptr<const NetworkPrefabTable> prefabs) {
            return NetworkSettings{[port]() -> std::unique_ptr<Transport> {
                                       return EnetTransport::Connect({"127.0.0.1", port}, ClientOptions());
                                   },
                                   std::move(prefabs)};
        });
    });
}

TEST(RealProcess, ThreeClientsPlayThroughTheRelayAndOneKilledMidSessionIsDropped) {
    const std::uint16_t port = FreePort();
    Process relay = StartRelay(port);
    ASSERT_TRUE(relay.WaitFor("listening on 127.0.0.1:" + std::to_string(port))) << relay.Lines();

    std::vector<Process> c;
    for (int i = 0; i < 3; ++i) c.push_back(DirectClient(port));
    for (int i = 0; i < 3; ++i) {
        c[i].Command("start Real");
        ASSERT_TRUE(c[i].WaitFor("event joined #" + std::to_string(i + 1))) << c[i].Lines();
    }
    EXPECT_TRUE(c[0].Has("region test-region"));
    for (auto& p : c) ASSERT_TRUE(p.WaitFor("event joined #3")) << p.Lines();

    for (int i = 0; i < 3; ++i) {
        c[i].Command("spawn " + std::to_string(10 * (i + 1)));
        ASSERT_TRUE(c[i].WaitFor("spawned"));
    }
    for (auto& p : c)
        for (const char* v : {"value #1 10", "value #2 20", "value #3 30"})
            EXPECT_TRUE(p.WaitFor(v)) << p.Lines();

    c[1].Command("call 5");
    for (auto& p : c) EXPECT_TRUE(p.WaitFor("call 5 from #2")) << p.Lines();

    c[0].Kill();  // the master vanishes without a goodbye: dropped after its time-out, #2 takes over
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(c[i].WaitFor("event left #1", 6)) << c[i].Lines();
        EXPECT_TRUE(c[i].WaitFor("gone #1")) << c[i].Lines();  // its avatar went with it
        EXPECT_FALSE(c[i].Has("gone #2") || c[i].Has("gone #3"));
    }
    EXPECT_TRUE(relay.WaitFor("left 'Real' (ConnectionLost"));
    EXPECT_TRUE(relay.WaitFor("player #2 is now the master of 'Real'"));

    c[2].Command("quit");  // a goodbye: the others hear at once
    ASSERT_TRUE(c[2].WaitFor("bye"));
    EXPECT_TRUE(c[2].Has("event shutdown Ok"));
    EXPECT_FALSE(c[2].Has("event disconnected"));
    EXPECT_TRUE(c[1].WaitFor("event left #3")) << c[1].Lines();
    EXPECT_TRUE(relay.WaitFor("left 'Real' (ClosedByRemote"));
    c[1].Command("quit");
    ASSERT_TRUE(c[1].WaitFor("bye"));
    EXPECT_TRUE(relay.WaitFor("session 'Real' ended"));

    EXPECT_EQ(relay.Stop(SIGTERM), 0);
    EXPECT_TRUE(relay.Has("nibbet-relay: stopped")) << relay.Lines();
}

// The resident memory of a process, in KB (0 when it cannot be read).
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

TEST(RealProcess, TwoClientsPlayOnWhileAStrangerFloodsTheRelay) {
    const std::uint16_t port = FreePort();
    Process relay = StartRelay(port);
    ASSERT_TRUE(relay.WaitFor("listening on 127.0.0.1:" + std::to_string(port))) << relay.Lines();
    std::vector<Process> c;
    for (int i = 0; i < 2; ++i) {
        c.push_back(DirectClient(port));
        c[i].Command("start Flooded");
        ASSERT_TRUE(c[i].WaitFor("event joined #" + std::to_string(i + 1))) << c[i].Lines();
    }
    c[0].Command("spawn 1");
    ASSERT_TRUE(c[1].WaitFor("value #1 1")) << c[1].Lines();
    const long before = ResidentKb(relay.Pid());

    // Empty, over-long, CONNECT and garbage datagrams from one address, about 100,000 a second
    // (a hundred each millisecond), bounded in count and time.
    std::atomic<bool> flooding{true};
    std::atomic<std::uint32_t> sent{0};
    std::thread stranger([&] {
        Stranger s(port);
        RandomGenerator random(9);
        std::vector<std::vector<std::uint8_t>> mix;
        for (std::uint32_t n = 0; n < 64; ++n) mix.push_back(Stranger::Flood(random, n));
        const auto until = Steady::now() + std::chrono::seconds(3);
        for (std::uint32_t n = 0; n < 400000 && flooding && Steady::now() < until; ++n) {
            std::vector<std::uint8_t>& d = mix[n % mix.size()];
            if (n % 4 == 2) d = Stranger::Connect(0x6000000u + n);  // each CONNECT a new connection
            if (s.Send(d)) ++sent;
            if (n % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Calls from the first client reach the second all the while; each one's delay, through the
    // relay and both clients' frames and pipes, is measured here.
    std::vector<double> delays;
    for (int i = 0; i < 40; ++i) {
        const auto at = Steady::now();
        c[0].Command("call " + std::to_string(100 + i));
        if (!c[1].WaitFor("call " + std::to_string(100 + i) + " from #1", 3)) break;
        delays.push_back(std::chrono::duration<double>(Steady::now() - at).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    flooding = false;
    stranger.join();
    const long after = ResidentKb(relay.Pid());

    ASSERT_EQ(delays.size(), 40u) << c[1].Lines();
    std::sort(delays.begin(), delays.end());
    std::printf(
        "flood of %u datagrams: call delay median %.1f ms, slowest %.1f ms; relay %ld KB before, %ld after\n",
        sent.load(), delays[20] * 1000, delays.back() * 1000, before, after);
    EXPECT_LT(delays[20], 0.25) << "median delay " << delays[20] << " s";
    EXPECT_GT(sent.load(), 10000u);
    for (auto& p : c) EXPECT_FALSE(p.Has("event disconnected")) << p.Lines();
    EXPECT_GT(before, 0);
    EXPECT_LT(after - before, 16 * 1024) << before << " KB before, " << after << " KB after";
    EXPECT_TRUE(relay.WaitFor("connection attempts from addresses with 4 unanswered", 6)) << relay.Lines();
    EXPECT_EQ(relay.Stop(SIGTERM), 0);
}

TEST(RealProcess, AClientSeesTheRelayStoppingAsADisconnection) {
    const std::uint16_t port = FreePort();
    Process relay = StartRelay(port);
    ASSERT_TRUE(relay.WaitFor("listening on"));
    Process client = DirectClient(port);
    client.Command("start Brief");
    ASSERT_TRUE(client.WaitFor("event joined #1")) << client.Lines();
    EXPECT_EQ(relay.Stop(SIGINT), 0);
    EXPECT_TRUE(client.WaitFor("event disconnected ClosedByRemote")) << client.Lines();
    EXPECT_TRUE(client.WaitFor("event shutdown DisconnectedByRelay")) << client.Lines();
}

TEST(RealProcess, ARelayThatVanishesOrNeverAnswersBecomesTheRunnersCallbacks) {
    const std::uint16_t port = FreePort();
    Process relay = StartRelay(port);
    ASSERT_TRUE(relay.WaitFor("listening on"));
    Process client = DirectClient(port);
    client.Command("start Gone");
    ASSERT_TRUE(client.WaitFor("event joined #1")) << client.Lines();
    relay.Kill();  // no goodbye: the client's time-out finds it gone
    EXPECT_TRUE(client.WaitFor("event disconnected ConnectionLost", 6)) << client.Lines();
    EXPECT_TRUE(client.WaitFor("event shutdown ConnectionLost")) << client.Lines();

    Process lonely = DirectClient(port);  // nothing listens there now
    lonely.Command("start Nobody");
    EXPECT_TRUE(lonely.WaitFor("event connect failed RelayUnreachable", 6)) << lonely.Lines();
    EXPECT_TRUE(lonely.WaitFor("event shutdown ConnectionFailed")) << lonely.Lines();
}

TEST(RealProcess, TheFirstGameStartsARelayAndTheSecondGameFindsIt) {
    const std::uint16_t port = FreePort();
    auto game = [port] {
        return Fork([port](int in, int out) {
            OnlineOptions options;
            options.relay = {"127.0.0.1", port};
            options.enet = ClientOptions();
            options.checkTimeoutMs = 500;
            auto connector = OnlineConnector::Create(options);
            Client(
                in, out, [&](std::shared_ptr<const NetworkPrefabTable> p) { return connector->Settings(p); },
                connector);
        });
    };
    Process first = game();
    first.Command("start Pair");
    ASSERT_TRUE(first.WaitFor("event joined #1")) << first.Lines();
    EXPECT_TRUE(first.Has("embedded 1"));
    Process second = game();
    second.Command("start Pair");
    ASSERT_TRUE(second.WaitFor("event joined #2")) << second.Lines();
    EXPECT_TRUE(second.Has("embedded 0"));
    EXPECT_TRUE(first.WaitFor("event joined #2")) << first.Lines();
    second.Command("spawn 4");
    EXPECT_TRUE(first.WaitFor("value #2 4")) << first.Lines();
}

}  // namespace
}  // namespace nettest
