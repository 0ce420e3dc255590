/*
 * Fixes the target tick once, at creation, and answers later queries by comparing it with the
 * runner's current tick, so no timer needs updating.
 */
#include "engine/net/session/TickTimer.h"

#include <cmath>

#include "engine/net/session/NetworkRunner.h"

namespace engine {

TickTimer TickTimer::CreateFromSeconds(const NetworkRunner& runner, float seconds) {
    // The small subtraction absorbs rounding noise: a product of 2.0000005 gives 2 ticks, not 3.
    const double ticks = std::ceil(std::max(0.0f, seconds) * NetworkRunner::kTickRate - 1e-6);
    return CreateFromTicks(runner, static_cast<std::uint32_t>(ticks));
}

TickTimer TickTimer::CreateFromTicks(const NetworkRunner& runner, std::uint32_t ticks) {
    TickTimer t;
    // Zero would read as not set, so zero ticks at tick 0 expire at tick 1.
    t.target_ = std::max<std::uint32_t>(1, runner.Tick() + ticks);
    return t;
}

bool TickTimer::Expired(const NetworkRunner& runner) const {
    return target_ != 0 && runner.Tick() >= target_;
}

bool TickTimer::IsRunning(const NetworkRunner& runner) const {
    return target_ != 0 && runner.Tick() < target_;
}

std::optional<std::uint32_t> TickTimer::RemainingTicks(const NetworkRunner& runner) const {
    if (target_ == 0) return std::nullopt;
    // Comparing first keeps the unsigned subtraction from wrapping once the target has passed.
    return runner.Tick() >= target_ ? 0u : target_ - runner.Tick();
}

std::optional<float> TickTimer::RemainingTime(const NetworkRunner& runner) const {
    auto ticks = RemainingTicks(runner);
    if (!ticks) return std::nullopt;
    return static_cast<float>(*ticks) * runner.DeltaTime();
}

}  // namespace engine
