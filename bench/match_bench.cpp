// A whole offline match on the largest map with the most hiders, simulated headless at a fixed
// 60 Hz step from the level's start to its result: simulated frames per second of wall time and
// the cost per frame of each system, read from the world's frame profiler. Reported, not asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "content/scenes/LevelScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "game/hud/GameOver.h"
#include "game/level/Gameplay.h"
#include "game/level/Key.h"
#include "game/rules/Counter.h"
#include "support/OfflineGame.h"

namespace {

using testing_support::OfflineGame;

// The level whose geometry spans the most ground.
Scenes LargestLevel() {
    Scenes best = Scenes::House;
    float bestArea = -1;
    for (Scenes level : LevelScenes::kLevels) {
        const MapLayoutResult map = LevelScenes::LoadMap(level);
        if (!map) continue;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const LayoutGeometry& g : map.layout->geometry) {
            const glm::vec2 c(g.pose.position.x, g.pose.position.z), half(g.size.x / 2, g.size.z / 2);
            lo = glm::min(lo, c - half);
            hi = glm::max(hi, c + half);
        }
        const float area = (hi.x - lo.x) * (hi.y - lo.y);
        if (area > bestArea) bestArea = area, best = level;
    }
    return best;
}

// Which system a profiler label belongs to.
std::string Category(const std::string& label) {
    auto has = [&](const char* part) { return label.find(part) != std::string::npos; };
    if (has("input") || has("PlayerInput") || has("CharacterInputs") || has("Joystick")) return "input";
    if (label == "physics" || has("CharacterMover") || has("ThirdPersonController"))
        return "physics and movement";
    if (has("NavAgent") || has("People")) return "navigation and agents";
    if (label == "senses" || has("Vision") || has("Hearing")) return "senses";
    if (has("Enemy") || has("Behavior") || has("BotAnimator")) return "AI";
    if (has("engine::ui") || has("HUD") || has("View") || has("Canvas") || has("GameOver") || has("Camera") ||
        has("camera"))
        return "UI and camera";
    if (label == "routines") return "routines";
    if (label == "animation") return "animation";
    if (label == "audio") return "audio";
    return "other";
}

// One match from the level's start to its result; adds its frames and profile to the totals.
bool PlayMatch(Scenes level, std::uint32_t seed, engine::FrameProfiler& profiler, long& frames,
               double& seconds, int& results) {
    OfflineGame game(
        R"({"globalProgress":{"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})",
        seed, [level](engine::World& world) {
            world.RegisterScene(std::string(SceneName(level)), [level](engine::Scene& scene) {
                LevelScenes::BuildLevelScene(scene, level);
                for (engine::Entity* e : scene.RootEntities())
                    if (auto* gameplay = e->GetComponent<Gameplay>()) gameplay->_peopleCount = 6;
            });
        });
    if (!game.StartLevel(level, GameplayType::Nibbet)) return false;
    game.world->SetProfiler(&profiler);
    auto over = [&] { return Map::Instance()->IsMatchOver(); };
    const std::uint64_t first = game.world->GetTime().frameCount;
    const auto start = std::chrono::steady_clock::now();
    // The player walks from key to key, as in a real match, until a result ends it.
    for (int leg = 0; leg < 200 && !over() && game.world->GetTime().frameCount - first < 60 * 600; ++leg) {
        Key* next = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Key* key : game.world->FindObjectsOfType<Key>())
            if (!key->IsFound()) {
                const float d = OfflineGame::Flat(key->Transform().Position() - game.PlayerPosition());
                if (d < best) best = d, next = key;
            }
        if (!next) break;
        game.WalkTo(next->Transform().Position(), 0.4f, 20, over);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += static_cast<long>(game.world->GetTime().frameCount - first);
    results += over() ? 1 : 0;
    game.world->SetProfiler(nullptr);
    return true;
}

void OfflineMatch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const Scenes level = LargestLevel();
    constexpr int kMatches = 5;  // seeds 11 to 15: some end in a victory, some in the player's capture
    for (auto _ : state) {
        engine::FrameProfiler profiler;
        long frames = 0;
        double seconds = 0;
        int results = 0;
        for (int m = 0; m < kMatches; ++m)
            if (!PlayMatch(level, 11 + m, profiler, frames, seconds, results)) {
                state.SkipWithError("the level did not start");
                return;
            }
        std::map<std::string, double> perCategory;
        for (const auto& [label, total] : profiler.Totals()) perCategory[Category(label)] += total;
        state.counters["matches"] = kMatches;
        state.counters["results"] = results;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frames_per_s"] = frames / seconds;
        state.counters["us_per_frame"] = 1e6 * seconds / std::max(1L, frames);
        for (const auto& [category, total] : perCategory)
            state.counters[category + " us"] = 1e6 * total / std::max(1L, frames);
        state.SetLabel(std::string(SceneName(level)) + ", 6 hiders");
    }
}
BENCHMARK(OfflineMatch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
