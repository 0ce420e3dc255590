#pragma once
// A timer counted in network ticks, one word of networked state: the tick at which it expires, or
// none (0: never expired, not running). Every peer reads it against its own tick count, which
// agrees with the other peers' to within the one-way latency.
#include <cstdint>
#include <optional>

namespace engine {

class NetworkRunner;

class TickTimer {
public:
    constexpr TickTimer() = default;
    static constexpr TickTimer None() { return TickTimer(); }
    // Expires `seconds` from the runner's current tick (rounded up to whole ticks).
    static TickTimer CreateFromSeconds(const NetworkRunner& runner, float seconds);
    static TickTimer CreateFromTicks(const NetworkRunner& runner, std::uint32_t ticks);

    bool IsNone() const { return target_ == 0; }
    bool Expired(const NetworkRunner& runner) const;
    bool IsRunning(const NetworkRunner& runner) const;                      // set and not expired
    std::optional<float> RemainingTime(const NetworkRunner& runner) const;  // none when not set
    std::optional<std::uint32_t> RemainingTicks(const NetworkRunner& runner) const;
    std::uint32_t TargetTick() const { return target_; }

    friend constexpr bool operator==(TickTimer a, TickTimer b) { return a.target_ == b.target_; }

private:
    std::uint32_t target_ = 0;
};

}  // namespace engine
