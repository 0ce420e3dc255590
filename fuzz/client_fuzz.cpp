// Feeds the runner's decoder: the input, cut into messages, arrives as if from the relay. With the
// high bit of the first byte set, a proper join and snapshot come first (and, with the next bit,
// the join is into a scene with networked objects), so the rest reaches a running session. A piece
// whose selector is odd is a bundle, split as the UDP transport splits one.
#include <cstdint>
#include <memory>

#include "ScriptedTransport.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/Networked.h"
#include "engine/net/session/Rpc.h"
#include "engine/net/wire/Protocol.h"

namespace {
using namespace engine;

// The networked component on both the scene's objects and the spawned prefab, so that state and
// calls in the input have something to land on. It mixes a plain int, a bounded string, a player
// reference and an RPC with an object argument, which take different decoding paths.
class Target : public NetworkBehaviour {
public:
    Networked<int> number{this, &Target::Changed};
    Networked<NetworkString<8>> text{this};
    Networked<PlayerRef> player{this};
    Rpc<int, std::string, NetworkObject*> call{this, RpcSources::All, RpcTargets::All, &Target::Called};
    Rpc<float> fromAuthority{this, RpcSources::StateAuthority, RpcTargets::StateAuthority, &Target::Got};

private:
    // Reads a second networked field from inside the change callback of number.
    void Changed() { (void)text.Get(); }
    void Called(int, const std::string&, NetworkObject*) {}
    void Got(float) {}
};

// Builds the relay's join reply: two of five players present, this end being player 2 and player 1
// the master. Scene 1 gives sceneLoad 1, and scene -1 gives sceneLoad 0.
std::vector<std::uint8_t> Joined(std::int32_t scene) {
    WireWriter w;
    protocol::Begin(w, protocol::Msg::Joined);
    protocol::JoinedInfo j;
    j.session.name = "F";
    j.session.maxPlayers = 5;
    j.session.playerCount = 2;
    j.local = PlayerRef::FromId(2);
    j.master = PlayerRef::FromId(1);
    j.players = {PlayerRef::FromId(1), PlayerRef::FromId(2)};
    j.sceneIndex = scene;
    j.sceneLoad = scene >= 0 ? 1 : 0;
    protocol::Write(w, j);
    return w.Take();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    auto clock = std::make_shared<FakeClock>();
    World world(clock);
    world.RegisterScene("Boot", [](Scene&) {});
    world.RegisterScene("Room", [](Scene& s) {
        for (const char* name : {"A", "B"}) {
            Entity* e = s.CreateEntity(name);
            e->AddComponent<NetworkObject>();
            e->AddComponent<Target>();
        }
    });
    // The order sets the indices: Room is 1, the scene that Joined(1) names.
    world.SetBuildList({"Boot", "Room"});
    auto prefabs = std::make_shared<NetworkPrefabTable>();
    prefabs->Register("Thing", [](World& w, const glm::vec3& p, const glm::quat& q) {
        Entity* e = w.CreateEntity("Thing");
        e->Transform().SetPositionAndRotation(p, q);
        e->AddComponent<NetworkObject>();
        e->AddComponent<Target>();
        return e;
    });

    // The holder is shared so that the lambda given to Construct stays copyable although the
    // transport is move-only. The first call moves the transport out; a later one would return
    // null.
    auto script = std::make_shared<std::unique_ptr<fuzz::ScriptedTransport>>(
        std::make_unique<fuzz::ScriptedTransport>(false));
    // Taken before the transport changes hands, and used only to queue events before the runner
    // starts.
    fuzz::ScriptedTransport* wire = script->get();
    wire->Connected(kRelayPeer);
    // 0xC0 joins scene 1, while 0x80 joins without a scene and adds an empty snapshot. The same
    // byte is still the first piece's selector below.
    if (size > 0 && (data[0] & 0x80)) {
        const std::int32_t scene = (data[0] & 0x40) ? 1 : -1;
        wire->Received(kRelayPeer, Joined(scene));
        if (scene < 0) {
            WireWriter w;
            protocol::Begin(w, protocol::Msg::Snapshot);
            protocol::Write(w, protocol::SnapshotInfo{});
            wire->Received(kRelayPeer, w.Take());
        }
    }
    fuzz::ForEachMessage(data, size, [&](std::uint8_t selector, std::vector<std::uint8_t> message) {
        if (selector & 1)
            wire->ReceivedBundle(kRelayPeer, message);
        else
            wire->Received(kRelayPeer, std::move(message));
    });

    Entity* e = world.CreateEntity("Runner");
    NetworkRunner* runner = e->AddComponent<NetworkRunner>();
    runner->Construct({[script]() -> std::unique_ptr<Transport> { return std::move(*script); }, prefabs});
    StartGameArgs args;
    args.sessionName = "F";
    auto start = runner->StartGame(args);
    // Six steps of 1/30 s, 0.2 s of fake time in all, let the runner work through the queue.
    for (int frame = 0; frame < 6; ++frame) {
        clock->Advance(1.0 / 30);
        world.Frame();
    }
    return 0;
}
