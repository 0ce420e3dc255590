#pragma once
// Random numbers from our own PCG32 (XSH-RR) generator and our own range mapping, so a seed gives
// the same draws with every compiler and standard library. Main thread only.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// A general-purpose generator, created where a sequence of its own is wanted (a shuffle).
class RandomGenerator {
public:
    // Seeded from the global generator, so seeding that one makes these repeatable too.
    RandomGenerator();
    explicit RandomGenerator(std::uint32_t seed);

    void Seed(std::uint32_t seed);
    std::uint32_t NextUInt32();                    // every 32-bit value
    std::int32_t Next();                           // [0, 2^31 - 1]
    std::int32_t Next(std::int32_t maxExclusive);  // [0, maxExclusive); 0 when maxExclusive <= 0
    std::int32_t Next(std::int32_t min, std::int32_t maxExclusive);  // [min, maxExclusive); min when empty
    double NextDouble();                                             // [0, 1), 53 random bits
    float NextFloatInclusive();                                      // [0, 1], both ends reachable

private:
    std::uint64_t state_ = 0;
};

// The engine's global generator: one per world when the core's worlds are linked in (each starts
// as a copy of the generator current when it was made, so a seed given before the world is made
// holds in it), else one for the process (the relay's). Seeded from the system at start-up; tests
// seed it.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
    static float Range(float min, float max);     // [min, max], both ends included
    static float Value();                         // [0, 1], both ends included
    static glm::vec3 InsideUnitSphere();          // uniform in the ball of radius 1
    static glm::vec3 OnUnitSphere();              // uniform on its surface

    // The generator behind the static functions: the source's, else the process's own.
    static RandomGenerator& Global();
    static RandomGenerator& ProcessGenerator();
    // Where Global() finds its generator (the core installs the current world's); a source that
    // returns null leaves it to the process's own.
    static void SetSource(RandomGenerator* (*source)());
};

}  // namespace engine
