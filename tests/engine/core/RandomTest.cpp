// The global generator and the per-shuffle generator: repeatable sequences, range ends, spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

// Draws come from the shared global generator, so the result depends on the last Random::Seed and
// on each draw made since; the call also moves that state on by count draws.
std::vector<int> GlobalDraws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000000));
    return draws;
}

}  // namespace

TEST(Random, SeedingRepeatsTheSequence) {
    Random::Seed(42);
    const std::vector<int> first = GlobalDraws(50);
    // This value is drawn after the 50 integers, so the replay below must make the same calls in
    // the same order before the two floats can match.
    const float firstValue = Random::Value();
    Random::Seed(42);
    EXPECT_EQ(GlobalDraws(50), first);
    EXPECT_EQ(Random::Value(), firstValue);
    Random::Seed(43);
    EXPECT_NE(GlobalDraws(50), first);
}

TEST(Random, KnownSequenceForASeed) {
    // Pinned values: a change of algorithm or range mapping would silently change every seeded game.
    RandomGenerator generator(12345);
    // The ranged draws further down continue from the state these four leave behind, so adding or
    // removing a raw draw here changes the second pinned list as well.
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(generator.NextUInt32());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{1411482639u, 3165192603u, 3360792183u, 2433038347u}));
    std::vector<std::int32_t> ranged;
    for (int i = 0; i < 8; ++i) ranged.push_back(generator.Next(-3, 7));
    // The interval is half open: -3 may appear, as it does in second place, while 7 may not.
    EXPECT_EQ(ranged, (std::vector<std::int32_t>{5, -3, -2, -1, 2, 4, 0, -2}));
}

TEST(Random, IntegerRangeIncludesMinExcludesMax) {
    Random::Seed(7);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        // Maps 3..7 onto indices 0..4. The two ASSERTs above leave the test on a bad value, so the
        // index cannot run outside the vector.
        ++counts[v - 3];
    }
    // 5000 draws over five values give 1000 each with a standard deviation of about 28, so 850
    // lies more than five deviations below the mean.
    for (int count : counts) EXPECT_GT(count, 850) << "each of the five values is drawn about 1000 times";

    EXPECT_EQ(Random::Range(4, 4), 4);  // empty ranges give the lower end
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so a signed
        // subtraction of the ends would overflow.
        const int v = Random::Range(std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::Seed(11);
    // Both trackers start at the opposite end of the range, so the draws themselves must pull them
    // to where the checks below expect them.
    float lowest = 1;
    float highest = 0;
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);

    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(-2.5f, 7.25f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.25f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, PointsInsideAndOnTheUnitSphere) {
    Random::Seed(5);
    glm::vec3 mean(0);
    int outerShell = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        mean += p;
        // 0.7937 is the cube root of one half. If the radius were drawn uniformly, only about 21
        // percent of the points would land out here instead of half.
        if (glm::length(p) > 0.7937f) ++outerShell;  // the outer half of the ball's volume
        const glm::vec3 q = Random::OnUnitSphere();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    mean /= static_cast<float>(kDraws);
    // The points should balance around the origin; a favoured direction would pull the mean away
    // from it.
    EXPECT_LT(glm::length(mean), 0.05f);
    EXPECT_NEAR(outerShell / static_cast<double>(kDraws), 0.5, 0.04);  // uniform in volume, not by radius
}

TEST(RandomGenerator, DrawsAndRanges) {
    RandomGenerator generator(99);
    bool sawHighBit = false;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t n = generator.Next();
        ASSERT_GE(n, 0);
        // A value of at least 2^30 shows that the upper half of the non-negative 32-bit range is
        // reached, and not just its lower 30 bits.
        sawHighBit = sawHighBit || n >= (1 << 30);
        const std::int32_t below = generator.Next(10);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 10);
        const std::int32_t between = generator.Next(-5, 5);
        ASSERT_GE(between, -5);
        ASSERT_LT(between, 5);
        const double d = generator.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawHighBit);
    EXPECT_EQ(generator.Next(0), 0);
    EXPECT_EQ(generator.Next(-4), 0);
    EXPECT_EQ(generator.Next(6, 6), 6);
    EXPECT_EQ(generator.Next(6, 1), 6);
}

TEST(RandomGenerator, DefaultSeedComesFromTheGlobalGenerator) {
    // The generator is taken by value, so each call consumes its own instance and returns that
    // generator's first 20 draws.
    auto draws = [](RandomGenerator generator) {
        std::vector<std::int32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(generator.Next());
        return out;
    };
    Random::Seed(2024);
    // Building a default generator advances the global one, so the order of these two lines
    // decides which seed each gets, and the replay below must keep it.
    const std::vector<std::int32_t> first = draws(RandomGenerator());
    const std::vector<std::int32_t> second = draws(RandomGenerator());
    EXPECT_NE(first, second);  // each new generator takes a fresh seed
    Random::Seed(2024);
    EXPECT_EQ(draws(RandomGenerator()), first);
    EXPECT_EQ(draws(RandomGenerator()), second);
}

TEST(RandomGenerator, SeededGeneratorsAreIndependentOfTheGlobalOne) {
    RandomGenerator a(8);
    const std::int32_t firstOfA = a.Next();
    // Reseeding and drawing globally between the two constructions would show up in b if an
    // explicit seed were mixed with global state.
    Random::Seed(1);
    Random::Range(0, 10);
    RandomGenerator b(8);
    EXPECT_EQ(b.Next(), firstOfA);
}
