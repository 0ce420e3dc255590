/*
 * Checks that a moving object and its animator parameters, written on the peer that spawned it,
 * reach another peer's copy without visible jumps. The fixture registers a prefab with both sync
 * components, one peer drives its object for 120 frames under latency and jitter, and the test
 * samples the other copy after each step. It then lets the copy settle and compares the final
 * values.
 */
#include "NetFixture.h"
#include "engine/net/NetworkAnimatorSync.h"
#include "engine/net/NetworkTransform.h"

namespace nettest {
namespace {

// Stands in for an animator: three parameters.
class FakeAnimator : public Component {
public:
    float speed = 0;
    int state = 0;
    bool grounded = false;
};

class SyncTest : public NetFixture {
protected:
    // A member initializer runs after the base fixture is built, so `prefabs` is ready here and
    // the prefab is known before a peer is added.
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
        // x grows by 1/60 a frame, so 0.25 allows a lag of 15 frames. The first 30 frames are left
        // out while the copy gets going.
        if (frame > 30) {
            EXPECT_LT(x - xs.back(), 0.25f) << "frame " << frame;  // not far behind
        }
    }
    // xs[i] belongs to frame i + 1, so the first pair compared is frames 41 and 40.
    for (std::size_t i = 40; i < xs.size(); ++i)
        EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i + 1;  // moves every frame
    // Frame 120 was the last one written: x = 120 / 60 = 2, state = 120 / 30 = 4, and grounded is
    // true as 120 is even.
    StepFor(0.5);
    EXPECT_FLOAT_EQ(theirs->Transform().Position().x, 2.0f);
    EXPECT_NEAR(glm::angle(theirs->Transform().Rotation()), 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(shown->speed, 2.0f);
    EXPECT_EQ(shown->state, 4);
    EXPECT_TRUE(shown->grounded);
    // The state authority's own avatar is never moved by the component.
    EXPECT_FLOAT_EQ(mine->Transform().Position().x, 2.0f);
}

}  // namespace
}  // namespace nettest
