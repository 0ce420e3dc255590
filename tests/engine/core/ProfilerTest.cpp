// The frame profiler books hooks by class, systems by name and scopes by label, exclusively.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Profiler.h"
#include "support/WorldFixture.h"

namespace {

struct Walker : engine::Component {
    void OnFrame() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine::ProfileScope scope("thinking");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class Profiler : public testing_support::WorldFixture {};

TEST_F(Profiler, BooksHooksSystemsAndScopesEachUnderItsOwnLabel) {
    world->CreateEntity("Walker")->AddComponent<Walker>();
    world->AddSystem(
        engine::Phase::FixedStep, [] {}, "physics");
    Step();  // first frames run unprofiled
    engine::FrameProfiler profiler;
    world->SetProfiler(&profiler);
    Step(0.05);  // long enough for a fixed step
    world->SetProfiler(nullptr);

    const auto& t = profiler.Totals();
    const std::string walkerName = "(anonymous namespace)::Walker";
    ASSERT_TRUE(t.count(walkerName) && t.count("thinking") && t.count("physics") && t.count("routines"));
    // The scope's time is its own; the hook keeps only what lies outside it.
    EXPECT_GE(t.at("thinking"), 0.020);
    EXPECT_GE(t.at(walkerName), 0.002);
    EXPECT_LT(t.at(walkerName), t.at("thinking"));
    // Nothing is booked once the profiler is gone.
    const double walker = t.at(walkerName);
    Step();
    EXPECT_EQ(profiler.Totals().at(walkerName), walker);
}

}  // namespace
