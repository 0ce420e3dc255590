/*
 * Runs three peers over a link that delays, drops and reorders messages, and checks that all
 * copies end up equal. Each peer writes state and sends calls on its own avatar while the first
 * also writes the scene's probe; afterwards each copy is compared with its owner's.
 */
#include "support/NetFixture.h"

namespace nettest {
namespace {

using LossTest = NetFixture;

TEST_F(LossTest, ARunWithLossAndReorderingEndsInTheSameStateWithEveryCallInOrder) {
    net->SetConditions({.latency = 0.03, .jitter = 0.04, .loss = 0.2, .reorder = 0.2});
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    Peer& c = AddPeer();
    std::vector<Peer*> all = {&a, &b, &c};
    for (Peer* p : all) Join(*p, Named("Room"));
    std::vector<NetworkId> avatars;
    for (Peer* p : all)
        avatars.push_back(p->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0), p->R().LocalPlayer())->Id());
    StepFor(0.5);

    int sent = 0;
    for (int frame = 0; frame < 180; ++frame) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            Probe* mine = all[i]->ProbeOf(avatars[i]);
            mine->value = frame * 10 + static_cast<int>(i);
            mine->second = frame % 7;
            // Each avatar calls on one frame in nine, so 180 frames give 20 calls. The shared
            // counter makes every value unique, so a lost, doubled or swapped call changes the
            // list.
            if (frame % 9 == static_cast<int>(i)) mine->fromInput(++sent);
        }
        a.SceneProbe(0)->value = 1000 + frame;
        Step();
    }
    // Time for lost messages to be made good after the last write, when the scene value is 1000 +
    // 179 = 1179.
    StepFor(2.0);

    for (std::size_t i = 0; i < all.size(); ++i) {
        Probe* owner = all[i]->ProbeOf(avatars[i]);
        std::vector<int> order;
        for (const auto& call : owner->calls) order.push_back(call.value);
        for (Peer* p : all) {
            SCOPED_TRACE("avatar " + std::to_string(i) + " on " + p->R().LocalPlayer().ToString());
            Probe* copy = p->ProbeOf(avatars[i]);
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->value.Get(), owner->value.Get());
            EXPECT_EQ(copy->second.Get(), owner->second.Get());
            std::vector<int> got;
            for (const auto& call : copy->calls) got.push_back(call.value);
            EXPECT_EQ(got, order);  // all of them, in the order sent
            EXPECT_EQ(p->SceneProbe(0)->value.Get(), 1179);
        }
        EXPECT_EQ(order.size(), 20u);
    }
}

}  // namespace
}  // namespace nettest
