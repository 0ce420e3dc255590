#include <algorithm>
#include <set>

#include "engine/net/session/NetworkAnimatorSync.h"
#include "engine/net/session/NetworkTransform.h"
#include "support/NetFixture.h"

namespace nettest {
namespace {

// Stands in for an animator: three parameters.
class FakeAnimator : public Component {
public:
    float speed = 0;
    int state = 0;
    bool grounded = false;
};

// What one peer sent of its objects' state: keyframes (reliable) and updates (unreliable).
struct StateSent {
    int keyframes = 0, updates = 0;
};

// A client's transport that counts the state messages going through it.
class CountingTransport final : public Transport {
public:
    CountingTransport(std::unique_ptr<Transport> inner, std::shared_ptr<StateSent> sent)
        : inner_(std::move(inner)), sent_(std::move(sent)) {}
    bool Send(PeerId peer, std::span<const std::uint8_t> data, Delivery delivery) override {
        if (data.size() > 1 && data[1] == static_cast<std::uint8_t>(protocol::Msg::State)) {
            EXPECT_EQ(delivery, Delivery::ReliableOrdered);
            ++sent_->keyframes;
        }
        if (data.size() > 1 && data[1] == static_cast<std::uint8_t>(protocol::Msg::StateUpdate)) {
            EXPECT_EQ(delivery, Delivery::UnreliableSequenced);
            ++sent_->updates;
        }
        return inner_->Send(peer, data, delivery);
    }
    bool Poll(TransportEvent& event) override { return inner_->Poll(event); }
    void Disconnect(PeerId peer, DisconnectReason reason) override { inner_->Disconnect(peer, reason); }
    std::string_view Address() const override { return inner_->Address(); }

private:
    std::unique_ptr<Transport> inner_;
    std::shared_ptr<StateSent> sent_;
};

class SyncTest : public NetFixture {
protected:
    std::shared_ptr<StateSent> sent = std::make_shared<StateSent>();
    // A peer whose state messages are counted in `sent`.
    Peer& AddCountedPeer() {
        auto n = net;
        auto counts = sent;
        peers.push_back(BuildPeer(
            clock,
            {[n, counts] { return std::make_unique<CountingTransport>(n->Connect(), counts); }, prefabs}));
        return *peers.back();
    }

    NetworkPrefabId mover = prefabs->Register("Mover", [](World& w, const glm::vec3& p, const glm::quat& q) {
        Entity* e = w.CreateEntity("Mover");
        e->Transform().SetPositionAndRotation(p, q);
        e->AddComponent<NetworkObject>();
        e->AddComponent<NetworkTransform>();
        auto* anim = e->AddComponent<FakeAnimator>();
        auto* sync = e->AddComponent<NetworkAnimatorSync>();
        Ref<FakeAnimator> a(anim);
        sync->AddFloat([a] { return a->speed; }, [a](float v) { a->speed = v; });
        sync->AddInt([a] { return a->state; }, [a](int v) { a->state = v; });
        sync->AddBool([a] { return a->grounded; }, [a](bool v) { a->grounded = v; });
        return e;
    });
};

TEST_F(SyncTest, OtherPeersShowTheAvatarSmoothlyInterpolatedAndSettleWhereItStopped) {
    net->SetConditions({.latency = 0.04, .jitter = 0.01});
    auto [a, b] = TwoInRoom();
    NetworkObject* mine = a->R().Spawn(mover, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* anim = mine->GetEntity().GetComponent<FakeAnimator>();
    StepFor(0.3);
    NetworkObject* theirs = b->R().FindObject(mine->Id());
    ASSERT_TRUE(theirs);
    auto* shown = theirs->GetEntity().GetComponent<FakeAnimator>();

    std::vector<float> xs;
    for (int frame = 1; frame <= 120; ++frame) {
        const float x = frame / 60.0f;
        mine->Transform().SetPositionAndRotation({x, 0, 0}, glm::angleAxis(x, glm::vec3(0, 1, 0)));
        anim->speed = x;
        anim->state = frame / 30;
        anim->grounded = frame % 2 == 0;
        Step();
        xs.push_back(theirs->Transform().Position().x);
        if (frame > 30) {
            EXPECT_LT(x - xs.back(), 0.25f) << "frame " << frame;  // not far behind
        }
    }
    for (std::size_t i = 40; i < xs.size(); ++i)
        EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i + 1;  // moves every frame
    StepFor(0.5);
    EXPECT_FLOAT_EQ(theirs->Transform().Position().x, 2.0f);
    EXPECT_NEAR(glm::angle(theirs->Transform().Rotation()), 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(shown->speed, 2.0f);
    EXPECT_EQ(shown->state, 4);
    EXPECT_TRUE(shown->grounded);
    // The state authority's own avatar is never moved by the component.
    EXPECT_FLOAT_EQ(mine->Transform().Position().x, 2.0f);
}

TEST_F(SyncTest, AMovingObjectGoesAsAnUpdateEachTickAndOneKeyframeSettlesItWhereItStopped) {
    net->SetConditions({.latency = 0.02, .jitter = 0.01, .loss = 0.3});
    Peer& a = AddCountedPeer();
    Peer& b = AddPeer();
    Join(a, Named("Room"));
    Join(b, Named("Room"));
    NetworkObject* mine = a.R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return b.ProbeOf(mine->Id()) != nullptr; }));
    Probe* theirs = b.ProbeOf(mine->Id());
    StepFor(0.5);
    *sent = {};

    std::set<int> seen;
    for (int frame = 1; frame <= 120; ++frame) {  // two seconds of frames at 60 Hz: 100 ticks
        mine->GetBehaviour<Probe>()->value = frame;
        Step();
        seen.insert(theirs->value.Get());
    }
    EXPECT_NEAR(sent->updates, 100, 1);  // one a tick, not one a frame
    EXPECT_EQ(sent->keyframes, 0);
    EXPECT_GT(seen.size(), 40u);  // the updates that were not lost were shown as they came
    StepFor(0.5);
    EXPECT_EQ(sent->keyframes, 1);
    EXPECT_EQ(theirs->value.Get(), 120);
    const StateSent settled = *sent;
    StepFor(0.5);
    EXPECT_EQ(sent->keyframes, settled.keyframes);  // nothing more while it stays
    EXPECT_EQ(sent->updates, settled.updates);
}

TEST_F(SyncTest, WordsThatStopChangingLeaveTheUpdatesThroughAKeyframe) {
    Peer& a = AddCountedPeer();
    Peer& b = AddPeer();
    Join(a, Named("Room"));
    Join(b, Named("Room"));
    NetworkObject* mine = a.R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    StepFor(0.3);
    Probe* probe = mine->GetBehaviour<Probe>();
    *sent = {};
    probe->text = "abcdefgh";  // nine words that then stay
    for (int frame = 1; frame <= 60; ++frame) {
        probe->value = frame;
        Step();
    }
    EXPECT_EQ(sent->keyframes, 1);
    EXPECT_NEAR(sent->updates, 49, 1);
    Probe* theirs = b.ProbeOf(mine->Id());
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->text.Get().Value(), "abcdefgh");
}

TEST_F(SyncTest, ALateJoinerStartsFromTheKeyframeAndFollowsTheUpdates) {
    net->SetConditions({.latency = 0.02, .loss = 0.2});
    Peer& a = AddCountedPeer();
    Join(a, Named("Room"));
    NetworkObject* mine = a.R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    Probe* probe = mine->GetBehaviour<Probe>();
    StepFor(0.3);
    Peer& b = AddPeer();
    b.start = b.R().StartGame(Named("Room"));
    *sent = {};
    Probe* theirs = nullptr;
    for (int frame = 1; frame <= 90; ++frame) {
        probe->value = frame;
        Step();
        if (!theirs) theirs = b.ProbeOf(mine->Id());
    }
    ASSERT_TRUE(theirs);
    EXPECT_EQ(sent->keyframes, 0);       // it joined on the relay's keyframe, the spawn's words
    EXPECT_GT(theirs->value.Get(), 45);  // and then followed the updates
    StepFor(0.5);
    EXPECT_EQ(theirs->value.Get(), 90);
}

TEST_F(SyncTest, ANewAuthoritySendsAWholeKeyframeSoEveryPeerHoldsWhatItHolds) {
    net->SetConditions({.latency = 0.02, .jitter = 0.02, .loss = 0.4});
    Peer& a = AddPeer();
    Peer& b = AddCountedPeer();
    Peer& c = AddPeer();
    for (Peer* p : {&a, &b, &c}) Join(*p, Named("Room"));
    NetworkObject* kept = a.R().Spawn(keeper, {}, glm::quat(1, 0, 0, 0));
    const NetworkId id = kept->Id();
    StepFor(0.3);
    for (int frame = 1; frame <= 30; ++frame) {  // the last updates may reach B and C differently
        kept->GetBehaviour<Probe>()->value = frame;
        Step();
    }
    *sent = {};
    a.R().Shutdown().Forget();  // gone without a settling keyframe of its updates
    ASSERT_TRUE(StepUntil([&] { return b.R().FindObject(id)->HasStateAuthority(); }));
    StepFor(0.5);
    EXPECT_EQ(sent->keyframes, 3);  // the keeper's and the room's two scene objects'
    EXPECT_EQ(sent->updates, 0);
    EXPECT_EQ(c.ProbeOf(id)->value.Get(), b.ProbeOf(id)->value.Get());
    EXPECT_GT(b.ProbeOf(id)->value.Get(), 0);
}

TEST_F(SyncTest, AnUpdateOnAnotherKeyframeIsDroppedByTheRelayAndAnOlderOneByThePeer) {
    Peer& b = AddPeer();
    Join(b, Named("Room"));
    RawClient raw = JoinRaw("Room");
    RawClient watcher = JoinRaw("Room");  // sees what the relay passes on
    const NetworkId id = NetworkId::ForSpawn(raw.Local(), 1);
    protocol::ObjectRecord rec;
    rec.id = id;
    rec.prefab = avatar.Raw();
    rec.words.assign(11, 0);  // a probe's state: value, second and the text's nine words
    WireWriter spawn;
    protocol::Begin(spawn, protocol::Msg::Spawn);
    protocol::WriteObject(spawn, rec, false);
    raw.Send(spawn);
    ASSERT_TRUE(StepUntil([&] { return b.ProbeOf(id) != nullptr; }));
    // Sends an update of `value`; what B shows then, and how many updates reached the watcher.
    auto update = [&](std::uint8_t keyframe, std::uint32_t value, std::uint32_t tick) {
        std::vector<std::uint32_t> words = rec.words;
        words[0] = value;
        WireWriter w;
        protocol::Begin(w, protocol::Msg::StateUpdate);
        protocol::Write(w, protocol::StateHeader{id, tick, keyframe});
        protocol::WriteStateRuns(w, words, rec.words);
        raw.Send(w, Delivery::UnreliableSequenced);
        StepFor(0.1);
        watcher.Poll();
        const auto passed = std::count_if(watcher.got.begin(), watcher.got.end(), [](const auto& m) {
            return m.size() > 1 && m[1] == static_cast<std::uint8_t>(protocol::Msg::StateUpdateFrom);
        });
        return std::pair{b.ProbeOf(id)->value.Get(), static_cast<int>(passed)};
    };
    EXPECT_EQ(update(3, 5, 10), std::pair(0, 0));  // built on a keyframe the relay never had
    EXPECT_EQ(update(0, 6, 11), std::pair(6, 1));  // on the spawn's
    EXPECT_EQ(update(0, 7, 9), std::pair(6, 2));   // older than the state there: the peer drops it
}

TEST_F(SyncTest, APeerHandedAnObjectWhileItLoadedSendsAWholeKeyframeSoTheOthersHoldItsState) {
    Peer& a = AddPeer();
    Join(a, Named("Room"));
    Peer& b = AddPeer();  // joins next, so it becomes the master when A leaves
    b.start = b.R().StartGame(Named("Room"));
    ASSERT_TRUE(StepUntil([&] { return relay->FindSession("Room")->playerCount == 2; }));
    b.paused = true;  // joined, but its scene does not load yet
    Peer& c = AddPeer();
    Join(c, Named("Room"));
    for (int frame = 1; frame <= 20; ++frame) {  // updates only: the relay's keyframe keeps 7
        a.SceneProbe(0)->value = 100 + frame;
        Step();
    }
    ASSERT_GT(c.SceneProbe(0)->value.Get(), 110);  // C holds an update the relay's keyframe lacks
    a.R().Shutdown().Forget();
    StepFor(0.3);
    b.paused = false;
    ASSERT_TRUE(StepUntil([&] { return b.SceneProbe(0) && b.SceneProbe(0)->HasStateAuthority(); }));
    StepFor(0.3);
    EXPECT_EQ(b.SceneProbe(0)->value.Get(), 7);
    EXPECT_EQ(c.SceneProbe(0)->value.Get(), 7);
}

}  // namespace
}  // namespace nettest
