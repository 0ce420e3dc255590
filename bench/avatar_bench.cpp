// Five whole games in one process over the in-process network, in one match of the test match
// scene, every avatar walking in circles. FivePeerMatch reports the cost of one game's frame
// (simulation and network, nothing drawn: the relay's share included, the five games' frames
// divided by five) and the bytes one avatar's owner sends per second; goals: under 0.5 ms a frame
// per game, at most 4 KB/s per avatar.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/online/AvatarMatch.h"
#include "engine/core/Log.h"

namespace {

void FivePeerMatch(benchmark::State& state) {
    engine::Log::SetEcho(false);
    avatar_test::AvatarMatch match({"Ann", "Bob", "Cid", "Dan", "Eve"});
    if (!match.Start()) {
        state.SkipWithError(match.failure.c_str());
        return;
    }
    constexpr double kDt = 1.0 / 60.0;
    const int games = match.set.Count();
    double t = 0;
    auto steer = [&] {
        // Each avatar turns its stick round once every two seconds: a circle about 4 m across
        // around its spawn point, so the monster, far from the hiders, catches none.
        for (int i = 0; i < games; ++i) {
            const double a = t * 3.14159 + i;
            match.Input(i).Move_Input({static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))});
        }
    };
    // Warm up: everyone walking.
    for (int k = 0; k < 60; ++k, t += kDt) {
        steer();
        match.set.Step(kDt);
    }
    std::vector<std::uint64_t> sentBefore;
    for (int i = 0; i < games; ++i) sentBefore.push_back(match.Runner(i).BytesSent());
    std::int64_t frames = 0;
    double busy = 0;    // seconds spent in the steps
    double walked = 0;  // metres game 1's avatar covered, as game 0 shows it: they do walk
    glm::vec3 last = match.Position(0, 1);
    for (auto _ : state) {
        steer();
        const auto begin = std::chrono::steady_clock::now();
        match.set.Step(kDt);
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        t += kDt;
        ++frames;
        const glm::vec3 now = match.Position(0, 1);
        walked += glm::length(now - last);
        last = now;
    }
    std::uint64_t sent = 0;
    for (int i = 0; i < games; ++i)
        sent += match.Runner(i).BytesSent() - sentBefore[static_cast<std::size_t>(i)];
    const double seconds = static_cast<double>(frames) * kDt;
    state.counters["ms_per_game_frame"] = busy * 1000.0 / static_cast<double>(frames * games);
    state.counters["bytes_per_s_per_avatar"] = static_cast<double>(sent) / games / seconds;
    state.counters["shown_speed_m_per_s"] = walked / seconds;
}
BENCHMARK(FivePeerMatch)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
