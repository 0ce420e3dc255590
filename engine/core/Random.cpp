/*
 * Draws 32-bit numbers from a 64-bit state and maps them to ranges, floats and points. The
 * mappings all end in NextUInt32, and some reject values and draw again, so one call may use up
 * several draws. The static Random functions share the generator that Global() picks, so seeding
 * or drawing through one of them affects the others.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // odd: the one stream we use

std::uint32_t SystemSeed() {
    std::random_device device;
    return device();
}

}  // namespace

// Takes one draw from the global generator, which shifts that generator's later results.
RandomGenerator::RandomGenerator() : RandomGenerator(Random::Global().NextUInt32()) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) { Seed(seed); }

void RandomGenerator::Seed(std::uint32_t seed) {
    state_ = 0;
    NextUInt32();
    // The step after the addition multiplies the seed into the state; without it, neighbouring
    // seeds would start from neighbouring states.
    state_ += seed;
    NextUInt32();
}

std::uint32_t RandomGenerator::NextUInt32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::int32_t RandomGenerator::Next() { return static_cast<std::int32_t>(NextUInt32() >> 1); }

std::int32_t RandomGenerator::Next(std::int32_t maxExclusive) { return Next(0, maxExclusive); }

std::int32_t RandomGenerator::Next(std::int32_t min, std::int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracting in 64 bits avoids signed overflow: the widest range gives 2^32 - 1, which still
    // fits the unsigned span.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejecting the low values that would make some remainders more likely keeps every result
    // equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw;
    // For a span of 6 the threshold is 2^32 % 6 = 4: draws 0 to 3 are repeated, and the 4294967292
    // left divide evenly by 6.
    do {
        draw = NextUInt32();
    } while (draw < threshold);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + draw % span);
}

double RandomGenerator::NextDouble() {
    const std::uint64_t high = NextUInt32() >> 5;  // 27 bits
    const std::uint64_t low = NextUInt32() >> 6;   // 26 bits
    // The 53 bits are scaled by 2^-53, so the largest result is 1 - 2^-53, just under 1.
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

float RandomGenerator::NextFloatInclusive() {
    // 2^24 + 1 evenly spaced values from 0 to 1, each exactly representable as a float.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(Next(0, static_cast<std::int32_t>(kSteps) + 1)) / static_cast<float>(kSteps);
}

namespace {
RandomGenerator* (*gSource)() = nullptr;
}

RandomGenerator& Random::ProcessGenerator() {
    // Needs the seeded constructor: the default one draws from Global(), which can lead back here
    // during initialisation.
    static RandomGenerator global(SystemSeed());
    return global;
}

void Random::SetSource(RandomGenerator* (*source)()) { gSource = source; }

RandomGenerator& Random::Global() {
    if (gSource)
        if (RandomGenerator* own = gSource()) return *own;
    return ProcessGenerator();
}

void Random::Seed(std::uint32_t seed) { Global().Seed(seed); }

int Random::Range(int min, int maxExclusive) { return Global().Next(min, maxExclusive); }

float Random::Range(float min, float max) {
    const float t = Value();
    // This form lands exactly on min at 0 and on max at 1.
    return (1.0f - t) * min + t * max;
}

float Random::Value() { return Global().NextFloatInclusive(); }

glm::vec3 Random::InsideUnitSphere() {
    // Draws points in the enclosing cube until one falls in the ball, which about 52% do; scaling
    // outside points inward would spoil the uniform spread.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        // Points near the centre have no reliable direction.
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace engine
