#pragma once
// Several peers in one process: each a world of its own with a runner, all on one fake clock, over
// the in-process network to one relay. Every step advances the clock, lets the relay handle what
// arrived and runs one frame of every world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/relay/Relay.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/InProcessNetwork.h"

namespace nettest {

using namespace engine;

// Records what a runner reports, as short lines.
class Recorder : public Component, public INetworkRunnerCallbacks {
public:
    std::vector<std::string> lines;
    std::vector<std::vector<SessionInfo>> lists;
    std::function<void(NetworkRunner&, const std::string&)> onLine;  // a test's reaction to a line

    void OnConnectedToServer(NetworkRunner& r) override { Add(r, "connected"); }
    void OnDisconnectedFromServer(NetworkRunner& r, DisconnectReason why) override {
        Add(r, "disconnected " + std::string(ToString(why)));
    }
    void OnConnectFailed(NetworkRunner& r, std::string_view, ConnectFailedReason why) override {
        Add(r, "connect failed " + std::string(ToString(why)));
    }
    void OnShutdown(NetworkRunner& r, ShutdownReason why) override {
        Add(r, "shutdown " + std::string(ToString(why)));
    }
    void OnSessionListUpdated(NetworkRunner& r, const std::vector<SessionInfo>& list) override {
        lists.push_back(list);
        Add(r, "list " + std::to_string(list.size()));
    }
    void OnPlayerJoined(NetworkRunner& r, PlayerRef p) override { Add(r, "joined " + p.ToString()); }
    void OnPlayerLeft(NetworkRunner& r, PlayerRef p) override { Add(r, "left " + p.ToString()); }
    void OnSceneLoadStart(NetworkRunner& r, const NetworkSceneInfo& s) override {
        Add(r, "load start " + s.name);
    }
    void OnSceneLoadDone(NetworkRunner& r, const NetworkSceneInfo& s) override {
        Add(r, "load done " + s.name);
    }

    // The lines that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

private:
    void Add(NetworkRunner& r, std::string line) {
        lines.push_back(line);
        if (onLine) onLine(r, line);
    }
};

// A networked behaviour with a value, a change callback that records what it saw, and calls
// under every rule.
class Probe : public NetworkBehaviour {
public:
    Networked<int> value{this, &Probe::ValueChanged};
    Networked<int> second{this};
    Networked<NetworkString<8>> text{this};

    Rpc<int> toAll{this, RpcSources::All, RpcTargets::All, &Probe::Got};
    Rpc<int> toAuthority{this, RpcSources::All, RpcTargets::StateAuthority, &Probe::Got};
    Rpc<int> fromAuthority{this, RpcSources::StateAuthority, RpcTargets::All, &Probe::Got};
    Rpc<int> fromInput{this, RpcSources::InputAuthority, RpcTargets::All, &Probe::Got};
    Rpc<std::string> say{this, RpcSources::All, RpcTargets::All, &Probe::Said};
    Rpc<NetworkObject*> point{this, RpcSources::All, RpcTargets::All, &Probe::Pointed};

    struct Call {
        int value;
        PlayerRef source;
        bool local;
        int stateValue;  // `value` as this peer had it when the call ran
    };
    std::vector<Call> calls;
    std::vector<std::string> said;
    std::vector<NetworkObject*> pointed;
    // Each change callback: (frame, value, second) as the callback saw them.
    std::vector<std::tuple<std::uint64_t, int, int>> changes;
    int spawned = 0, despawned = 0, ticks = 0, authorityChanges = 0;
    int writeOnSpawn = 0;  // written by the state authority in OnSpawned when not 0
    std::function<void(Probe&)> onSpawned;
    std::function<void(Probe&)> onChanged;
    std::function<void(Probe&)> onAuthority;

    void OnSpawned() override {
        ++spawned;
        if (writeOnSpawn && HasStateAuthority()) value = writeOnSpawn;
        if (onSpawned) onSpawned(*this);
    }
    void OnDespawned() override {
        ++despawned;
        if (onDespawned) onDespawned(*this);
    }
    std::function<void(Probe&)> onDespawned;
    void OnNetworkTick() override { ++ticks; }
    void OnStateAuthorityChanged() override {
        ++authorityChanges;
        if (onAuthority) onAuthority(*this);
    }

private:
    void ValueChanged() {
        changes.emplace_back(GetWorld().GetTime().frameCount, value.Get(), second.Get());
        if (onChanged) onChanged(*this);
    }
    void Got(int v, const RpcInfo& info) {
        calls.push_back({v, info.source, info.isInvokeLocal, value.Get()});
    }
    void Said(const std::string& s) { said.push_back(s); }
    void Pointed(NetworkObject* o) { pointed.push_back(o); }
};

struct Peer {
    std::unique_ptr<World> world;
    Ref<NetworkRunner> runner;
    Ref<Recorder> recorder;
    Task<StartGameResult> start;
    bool paused = false;  // its world runs no frames

    NetworkRunner& R() const { return *runner; }
    // The scene object at `index` of the current scene, or the spawned object of that id.
    Probe* SceneProbe(int index) const {
        int i = 0;
        for (const auto& e : world->ActiveScene().Entities())
            if (auto* o = e->GetComponent<NetworkObject>(); o && i++ == index)
                return o->GetBehaviour<Probe>();
        return nullptr;
    }
    Probe* ProbeOf(NetworkId id) const {
        NetworkObject* o = runner ? runner->FindObject(id) : nullptr;
        return o ? o->GetBehaviour<Probe>() : nullptr;
    }
};

// The templates every peer knows: "Avatar" (despawned when its owner leaves) and "Keeper"
// (moves to a new master).
inline std::shared_ptr<NetworkPrefabTable> TestPrefabs(NetworkPrefabId* avatar = nullptr,
                                                       NetworkPrefabId* keeper = nullptr) {
    auto prefabs = std::make_shared<NetworkPrefabTable>();
    auto make = [](bool keep) {
        return [keep](World& w, const glm::vec3& p, const glm::quat& q) {
            Entity* e = w.CreateEntity("Avatar");
            e->Transform().SetPositionAndRotation(p, q);
            e->AddComponent<NetworkObject>()->SetMoveToNewMaster(keep);
            e->AddComponent<Probe>();
            return e;
        };
    };
    const NetworkPrefabId a = prefabs->Register("Avatar", make(false));
    const NetworkPrefabId k = prefabs->Register("Keeper", make(true));
    if (avatar) *avatar = a;
    if (keeper) *keeper = k;
    return prefabs;
}

// A peer: its own world (Boot 0, Match 1 with two networked objects, Room 2 with two) on `clock`,
// and a runner reaching the relay as `settings` say.
inline std::unique_ptr<Peer> BuildPeer(std::shared_ptr<Clock> clock, NetworkSettings settings) {
    auto peer = std::make_unique<Peer>();
    peer->world = std::make_unique<World>(std::move(clock));
    World& w = *peer->world;
    w.RegisterScene("Boot", [](Scene&) {});
    w.RegisterScene("Match", [](Scene& s) {
        for (const char* name : {"Clock", "Board"}) {
            Entity* e = s.CreateEntity(name);
            e->AddComponent<NetworkObject>();
            e->AddComponent<Probe>();
        }
    });
    w.RegisterScene("Room", [](Scene& s) {
        for (const char* name : {"SlotA", "SlotB"}) {
            Entity* e = s.CreateEntity(name);
            e->AddComponent<NetworkObject>();
            e->AddComponent<Probe>()->value.SetInitial(7);
        }
    });
    w.SetBuildList({"Boot", "Match", "Room"});
    Entity* e = w.CreateEntity("Runner");
    NetworkRunner* runner = e->AddComponent<NetworkRunner>();
    runner->Construct(std::move(settings));
    Entity* listener = w.CreateEntity("Recorder");
    w.DontDestroyOnLoad(listener);
    auto* rec = listener->AddComponent<Recorder>();
    runner->AddCallbacks(rec);
    peer->runner = runner;
    peer->recorder = rec;
    return peer;
}

// A hand-made client that speaks the protocol directly, to send what a runner never would.
struct RawClient {
    std::unique_ptr<Transport> t;
    std::vector<std::vector<std::uint8_t>> got;
    void Send(const WireWriter& w, Delivery delivery = Delivery::ReliableOrdered) {
        t->Send(kRelayPeer, w.Data(), delivery);
    }
    void Poll() {
        TransportEvent e;
        while (t->Poll(e))
            if (e.type == TransportEvent::Type::Received) got.push_back(e.data);
    }
    // The player the relay made of it (none before it joined).
    PlayerRef Local() const {
        for (const auto& m : got) {
            WireReader r(m);
            protocol::Msg kind;
            if (!protocol::ReadHeader(r, kind) || kind != protocol::Msg::Joined) continue;
            protocol::JoinedInfo j;
            protocol::Read(r, j);
            return j.local;
        }
        return PlayerRef::None();
    }
    bool Has(protocol::Msg kind) const {
        for (const auto& m : got)
            if (m.size() > 1 && m[1] == static_cast<std::uint8_t>(kind)) return true;
        return false;
    }
};

inline StartGameArgs NamedStart(std::string name, int scene = 2, int players = 5) {
    StartGameArgs a;
    a.sessionName = std::move(name);
    a.sceneIndex = scene;
    a.playerCount = players;
    return a;
}

class NetFixture : public ::testing::Test {
protected:
    static constexpr int kRoom = 2;
    static constexpr int kMatch = 1;

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<InProcessNetwork> net = InProcessNetwork::Create(clock, 11);
    std::unique_ptr<Relay> relay = std::make_unique<Relay>(net->Listen(), clock);
    NetworkPrefabId avatar, keeper;  // keeper moves to a new master
    std::shared_ptr<NetworkPrefabTable> prefabs = TestPrefabs(&avatar, &keeper);
    std::vector<std::unique_ptr<Peer>> peers;
    LogCapture log;

    Peer& AddPeer() {
        auto n = net;
        peers.push_back(BuildPeer(clock, {[n] { return n->Connect(); }, prefabs}));
        return *peers.back();
    }

    void Step(double dt = 1.0 / 60.0) {
        clock->Advance(dt);
        if (relay) relay->Update();
        for (auto& p : peers)
            if (!p->paused) p->world->Frame();
    }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Step();
    }
    template <class Pred>
    bool StepUntil(Pred done, double timeout = 5.0) {
        for (double t = 0; t < timeout; t += 1.0 / 60.0) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static StartGameArgs Named(std::string name, int scene = kRoom, int players = 5) {
        return NamedStart(std::move(name), scene, players);
    }
    // Two peers in the room scene: the first is the master client.
    std::pair<Peer*, Peer*> TwoInRoom() {
        Peer& a = AddPeer();
        Peer& b = AddPeer();
        Join(a, Named("Room"));
        Join(b, Named("Room"));
        StepFor(0.1);
        return {&a, &b};
    }
    // Starts `peer` and steps until its start completed; the result.
    StartGameResult Start(Peer& peer, StartGameArgs args) {
        peer.start = peer.R().StartGame(std::move(args));
        EXPECT_TRUE(StepUntil([&] { return peer.start.IsCompleted(); }));
        return peer.start.IsCompleted() ? peer.start.Result() : StartGameResult{};
    }
    // A start as a hand-made client sends it.
    static WireWriter StartMessage(const protocol::StartRequest& req) {
        WireWriter w;
        protocol::Begin(w, protocol::Msg::StartGame);
        protocol::Write(w, req);
        return w;
    }
    // A hand-made client, connected.
    RawClient ConnectRaw() {
        RawClient raw{net->Connect(), {}};
        StepUntil([&] { return raw.Poll(), false; }, 0.1);
        return raw;
    }
    // A hand-made client in the session `name` (of the room scene), holding its scene.
    RawClient JoinRaw(const std::string& name) {
        RawClient raw = ConnectRaw();
        protocol::StartRequest req;
        req.name = name;
        raw.Send(StartMessage(req));
        EXPECT_TRUE(StepUntil([&] { return raw.Poll(), raw.Has(protocol::Msg::Joined); }));
        WireWriter loaded;
        protocol::Begin(loaded, protocol::Msg::SceneLoaded);
        loaded.U32(1);
        loaded.Bool(false);
        raw.Send(loaded);
        EXPECT_TRUE(StepUntil([&] { return raw.Poll(), raw.Has(protocol::Msg::Snapshot); }));
        return raw;
    }
    // Starts and waits until the peer's scene (if any) has loaded and it heard its own join.
    void Join(Peer& peer, StartGameArgs args) {
        ASSERT_TRUE(Start(peer, std::move(args)).ok);
        ASSERT_TRUE(
            StepUntil([&] { return peer.recorder->Has("joined " + peer.R().LocalPlayer().ToString()); }));
    }
};

}  // namespace nettest
