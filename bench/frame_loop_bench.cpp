// The engine's own cost per frame: many components with a frame hook, and many without one.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"

namespace {
struct Spinner : engine::Component {
    float angle = 0;
    void OnFrame() override { angle += 1.0f; }
};
struct Idle : engine::Component {};

void FrameWithHooks(benchmark::State& state) {
    auto clock = std::make_shared<engine::FakeClock>();
    engine::World world(clock);
    for (int i = 0; i < state.range(0); ++i) world.CreateEntity("e")->AddComponent<Spinner>();
    for (auto _ : state) {
        // Time is stepped by hand, so each iteration simulates a sixtieth of a second however long
        // the real frame takes.
        clock->Advance(1.0 / 60.0);
        world.Frame();
    }
    // Items are components, not frames: with 1000 of them each iteration counts 1000, so the rates
    // of the two sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithHooks)->Arg(1000)->Arg(10000);

void FrameWithIdleComponents(benchmark::State& state) {
    auto clock = std::make_shared<engine::FakeClock>();
    engine::World world(clock);
    // Idle doesn't override OnFrame, so the gap to FrameWithHooks at 10000 is what the overriding
    // hooks add.
    for (int i = 0; i < state.range(0); ++i) world.CreateEntity("e")->AddComponent<Idle>();
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        world.Frame();
    }
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000);
}  // namespace
