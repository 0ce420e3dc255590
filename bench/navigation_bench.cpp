// Navigation costs on the test layout: baking, path queries, and whole frames of a built level with
// walking agents (physics and navigation together). Reported, not asserted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/levels/LevelInstance.h"
#include "content/levels/LevelLayoutBuilder.h"
#include "content/levels/LevelLayoutLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace {

const LevelLayout& TestYard() {
    // Loaded on the first call and kept for the whole run, so the benchmarks share one layout and
    // later calls don't read the file.
    static const LevelLayout layout = [] {
        engine::Log::SetEcho(false);
        // Two parent steps lead from this source file out of bench, so the source tree must still
        // be in place at run time.
        const auto file = std::filesystem::path(__FILE__).parent_path().parent_path() /
                          "tests/content/levels/TestYard.json";
        auto result = LevelLayoutLoader::Load(file);
        return result ? *result.layout : LevelLayout{};
    }();
    return layout;
}

// Points spread over the yard's walkable surface, the same on every run.
std::vector<glm::vec3> Destinations(const engine::NavMeshData& mesh, int count) {
    engine::RandomGenerator random(7);
    std::vector<glm::vec3> out;
    // Counts accepted points, not tries: a miss is drawn again, so the loop ends only if the mesh
    // has surface within reach of the sampled rectangle. The stored point is the hit on the mesh,
    // not the random one.
    while (static_cast<int>(out.size()) < count) {
        const glm::vec3 p(random.Next(-14, 22), 0, random.Next(-14, 14));
        if (auto hit = mesh.SamplePosition(p, 1.0f, engine::NavArea::AllAreas)) out.push_back(hit->position);
    }
    return out;
}

void BM_BakeTestYard(benchmark::State& state) {
    const LevelLayout& layout = TestYard();
    // Prepared outside the timed loop, so only the build itself is measured.
    const engine::NavMeshBuildSource source = LevelLayoutBuilder::NavSource(layout);
    double total = 0;
    for (auto _ : state) {
        auto result = engine::NavMeshBuilder::Build(source, layout.agents[state.range(0)]);
        benchmark::DoNotOptimize(result.data);
        // Sums the time the builder itself reports; the counter is its mean per bake.
        total += result.milliseconds;
    }
    state.counters["bake_ms"] = total / static_cast<double>(state.iterations());
    state.SetLabel(layout.agents[state.range(0)].agentTypeName);
}
BENCHMARK(BM_BakeTestYard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    std::vector<std::string> errors;
    auto meshes = LevelLayoutBuilder::BakeNavMeshes(TestYard(), &errors);
    const engine::NavMeshData& mesh = *meshes.at(0);
    const std::vector<glm::vec3> points = Destinations(mesh, 64);
    engine::NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        // Pairs run 0 to 3, 1 to 10, 2 to 17 and repeat after 64 queries. With 64 points, start
        // and goal never share an index, since i and 7i + 3 differ by an odd number.
        mesh.CalculatePath(points[i % points.size()], points[(i * 7 + 3) % points.size()],
                           engine::NavArea::AllAreas, path);
        benchmark::DoNotOptimize(path.Corners().data());
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PathQuery);

// One frame of the built level with N agents that keep walking to new destinations.
void BM_FrameWithAgents(benchmark::State& state) {
    auto clock = std::make_shared<engine::FakeClock>();
    auto world = std::make_unique<engine::World>(clock);
    LevelInstance* level = LevelLayoutBuilder::Build(world->ActiveScene(), TestYard());
    const std::vector<glm::vec3> points = Destinations(*level->Surface()->MeshFor(0), 64);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Entity* e = world->CreateEntity("Agent");
        // Placed before the NavAgent is added, so the agent is created on the mesh.
        e->Transform().SetPosition(points[i % points.size()]);
        auto* agent = e->AddComponent<engine::NavAgent>();
        agent->SetRadius(0.4f);
        agent->SetSpeed(6);
        agent->SetAvoidancePriority(i % 100);
        agents.push_back(agent);
    }
    std::size_t next = 0;
    auto frame = [&] {
        // Only agents without a path get a new goal. The shared counter picks points 5, 18, 31 and
        // so on, and reaches all 64 before repeating, as 13 and 64 have no common factor.
        for (engine::NavAgent* a : agents)
            if (!a->HasPath()) a->SetDestination(points[(next++ * 13 + 5) % points.size()]);
        clock->Advance(1.0 / 60.0);
        world->Frame();
    };
    // 120 steps are two simulated seconds, run before timing starts.
    for (int i = 0; i < 120; ++i) frame();  // warm up: everybody under way
    for (auto _ : state) frame();
    state.SetLabel(std::to_string(state.range(0)) + " agents");
}
// Zero agents gives the level's own frame cost, the baseline to subtract from the run with 20.
BENCHMARK(BM_FrameWithAgents)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
