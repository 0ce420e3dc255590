// The frame runs its phases in one documented order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
// Shared by the probes, the systems and the scene builder, so one list shows how they interleave.
std::vector<std::string> gOrder;

struct Probe : Component {
    void OnFixedStep() override { gOrder.push_back("fixed-hook"); }
    void OnFrame() override {
        gOrder.push_back("frame-hook");
        // Without the flag every frame would start another endless routine, and "routine" would be
        // logged several times per frame.
        if (!started) {
            started = true;
            StartRoutine(Waits());
        }
    }
    void OnLateFrame() override { gOrder.push_back("late-hook"); }
    Routine Waits() {
        while (true) {
            co_await NextFrame{};
            gOrder.push_back("routine");
        }
    }
    bool started = false;
};

struct DestroyProbe : Component {
    void OnDestroyed() override { gOrder.push_back("destroyed"); }
};
}  // namespace

class FrameOrder : public testing_support::WorldFixture {};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    auto add = [&](Phase p, const char* name) { world->AddSystem(p, [name] { gOrder.push_back(name); }); };
    // Added in exactly the reverse of the expected order, so the result can only come from the
    // phase and not from the order of registration.
    add(Phase::EndFrame, "end");
    add(Phase::Draw, "draw");
    add(Phase::NetworkRender, "net-render");
    add(Phase::Animation, "animation");
    add(Phase::FixedStep, "physics");
    add(Phase::Network, "network");
    add(Phase::BeginFrame, "begin");
    world->RegisterScene("Next", [](Scene&) { gOrder.push_back("scene-built"); });
    world->CreateEntity("p")->AddComponent<Probe>();
    Step(0.02);  // starts the routine
    gOrder.clear();
    world->CreateEntity("d")->AddComponent<DestroyProbe>();
    Destroy(world->FindEntity("d"));
    world->LoadScene("Next");
    // 0.02 s is one fixed step, so "fixed-hook" and "physics" appear once. The destroy and the
    // scene load were both requested before this frame, yet take effect only between "draw" and
    // "end".
    Step(0.02);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"begin", "network", "fixed-hook", "physics", "frame-hook",
                                                "routine", "animation", "net-render", "late-hook", "draw",
                                                "destroyed", "scene-built", "end"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTimeAndLongStallsAreCapped) {
    int fixed = 0;
    world->AddSystem(Phase::FixedStep, [&] { ++fixed; });
    Step(0.1);
    // 0.1 s over a fixed step of 0.02 s gives 5.
    EXPECT_EQ(fixed, 5);
    fixed = 0;
    Step(10.0);  // counts as the maximum frame time
    // The small addend keeps a quotient that lands just under a whole number from being truncated
    // to one step too few.
    EXPECT_EQ(fixed, static_cast<int>(world->GetTime().maximumDeltaTime / 0.02f + 1e-4));
    fixed = 0;
    world->SetTimeScale(0.5f);
    Step(0.08);
    // At half speed 0.08 s counts as 0.04 s of scaled time, hence two steps.
    EXPECT_EQ(fixed, 2);
}
