// Frame time of the first level in a 1280x720 window, split into simulation (the world's frame
// without its drawing), draw submission (the 3D view) and UI, each with its GL work waited for.
// Run it on a display, or under Xvfb with software GL as the README shows:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/ui/SpritePictures.h"
#include "engine/storage/Preferences.h"
#include "engine/window/GameWindow.h"
#include "support/OfflineGame.h"

namespace {

void BM_FirstLevelFrame(benchmark::State& state) {
    if (!engine::GameWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine::WindowOptions options;
    options.size = {1280, 720};
    options.vsync = false;
    std::string error;
    auto window = engine::GameWindow::Open(options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    window->SetFinishEachPart(true);
    SpritePictures::Register();
    auto game = std::make_unique<testing_support::OfflineGame>(
        R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})",
        7, [](engine::World&) { engine::Preferences::Store().SetInt("AdConsent", 0); });
    window->Attach(*game->world);
    if (!game->StartLevel(Scenes::House, GameplayType::Nibbet)) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) game->Step();

    double simulation = 0, draw = 0, ui = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->PumpEvents();
        game->Step();
        window->Present();
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const engine::DrawTimings& t = window->LastTimings();
        draw += t.scene;
        ui += t.ui;
        simulation += frame - t.scene - t.ui;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["simulation_ms"] = simulation / n * 1e3;
    state.counters["draw_ms"] = draw / n * 1e3;
    state.counters["ui_ms"] = ui / n * 1e3;
    state.counters["meshes"] = window->LastTimings().meshes;
    state.counters["ui_graphics"] = window->LastTimings().graphics;
    window->Detach();
}
BENCHMARK(BM_FirstLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
