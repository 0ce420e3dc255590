// Character-mover moves in a level-sized world of boxes, and a fixed step with 20 movers. Reports only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 100 m square level: a floor, four outer walls, and a grid of 400 crates, pillars and low steps.
struct Level {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    World world{clock};

    Level() {
        Static("Floor", {0, -0.5f, 0}, {100, 1, 100});
        for (int side = 0; side < 4; ++side) {
            const float s = side < 2 ? 1.0f : -1.0f;
            const bool alongX = side % 2 == 0;
            Static("Wall", alongX ? glm::vec3(0, 2, 50 * s) : glm::vec3(50 * s, 2, 0),
                   alongX ? glm::vec3(100, 4, 1) : glm::vec3(1, 4, 100));
        }
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 20; ++j) {
                const float height = (i + j) % 3 == 0 ? 0.25f : (i * j) % 2 == 0 ? 1.5f : 3.0f;
                Static("Crate", {-47.5f + i * 5.0f, height / 2, -47.5f + j * 5.0f}, {1.5f, height, 1.5f});
            }
    }
    void Static(const char* name, const glm::vec3& at, const glm::vec3& size) {
        Entity* e = world.CreateEntity(name);
        e->Transform().SetPosition(at);
        auto* box = e->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsStatic(true);
    }
    CharacterMover* Mover(const glm::vec3& feet) {
        Entity* e = world.CreateEntity("Mover");
        e->Transform().SetPosition(feet);
        auto* mover = e->AddComponent<CharacterMover>();
        mover->SetCenter({0, 1, 0});
        return mover;
    }
    void Triggers(int count) {
        for (int i = 0; i < count; ++i) {
            Entity* e = world.CreateEntity("Volume");
            e->Transform().SetPosition({-45.0f + 3.0f * i, 1, 0});
            auto* box = e->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsStatic(true);
            box->SetIsTrigger(true);
        }
    }
};

// A walking character's displacement for frame n: 6 m/s along a slowly turning heading, pressed down.
glm::vec3 Walk(int n, float phase) {
    const float heading = phase + n * 0.01f;
    return glm::vec3(std::sin(heading), 0, std::cos(heading)) * (6.0f * kDt) + glm::vec3(0, -2.0f * kDt, 0);
}

void BM_MoverMove(benchmark::State& state) {
    Level level;
    CharacterMover* mover = level.Mover({0, 0.08f, 0});
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mover->Move(Walk(n++, 0)));
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MoverMove);

// 20 characters along the corridor at z = 0, among 30 trigger volumes.
std::vector<CharacterMover*> Crowd(Level& level) {
    level.Triggers(30);
    std::vector<CharacterMover*> movers;
    for (int i = 0; i < 20; ++i) movers.push_back(level.Mover({-45.0f + 4.5f * i, 0.08f, 0}));
    return movers;
}

// One frame's worth of physics for 20 walking characters: every mover moves once, then one fixed
// step (sync and trigger pairs).
void BM_FixedStepWith20Movers(benchmark::State& state) {
    Level level;
    const std::vector<CharacterMover*> movers = Crowd(level);
    PhysicsWorld& physics = PhysicsWorld::Of(level.world);
    int n = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < movers.size(); ++i) movers[i]->Move(Walk(n, static_cast<float>(i)));
        physics.Step();
        ++n;
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FixedStepWith20Movers);

// The fixed step alone (sync and trigger pairs) with the 20 movers standing.
void BM_TriggerPassWith20Movers(benchmark::State& state) {
    Level level;
    Crowd(level);
    PhysicsWorld& physics = PhysicsWorld::Of(level.world);
    for (auto _ : state) physics.Step();
}
BENCHMARK(BM_TriggerPassWith20Movers);

}  // namespace
