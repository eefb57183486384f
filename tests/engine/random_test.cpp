/*
 * Checks the generator from its raw 64-bit output up to the global functions. Exact sequences are
 * compared for known seeds, then the integer, bounded and float draws are tested for their limits,
 * coverage and evenness, and last the global generator is held against an Rng given the same seed.
 * Seeds are constants, so the statistical checks see the same draws on each run.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

using engine::Rng;

// Replays and seeded runs depend on these exact numbers on every platform: xoshiro256**
// seeded through splitmix64, as computed by an independent reference.
TEST(Rng, SeedGivesTheReferenceSequence) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint64_t> expected;
    };
    const Case cases[] = {
        {0x5eed, {0xef33f17055244b74, 0xe1f591112fb5051b, 0xd8ab05640214863a}},
        {42, {0x15780b2e0c2ec716, 0x6104d9866d113a7e, 0xae17533239e499a1}},
    };
    for (const Case& c : cases) {
        Rng rng(c.seed);
        for (std::uint64_t expected : c.expected)
            EXPECT_EQ(rng.next_u64(), expected);
        rng.seed(c.seed);
        EXPECT_EQ(rng.next_u64(), c.expected[0]) << "reseeding restarts the sequence";
    }
    // A default-built generator starts from seed 0x5eed, so code that never seeds still repeats.
    EXPECT_EQ(Rng().next_u64(), Rng(0x5eed).next_u64());
}

TEST(Rng, IntegerRangeCoversAToBMinusOneAndNeverB) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {
        {0, 1}, {-2, 3}, {0, 101}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Rng rng(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // With at most 101 possible values, 20000 draws give each about 198 hits, so a value
        // absent from the map points to a wrong range and not to bad luck.
        for (int i = 0; i < 20000; ++i)
            ++seen[rng.range(c.a, c.b)];
        EXPECT_EQ(seen.begin()->first, c.a) << c.a << ".." << c.b;
        EXPECT_EQ(seen.rbegin()->first, c.b - 1) << c.a << ".." << c.b;
        EXPECT_EQ(seen.size(), std::size_t(c.b - c.a)) << c.a << ".." << c.b;
    }
    // The span is 2^32 - 1 here, which overflows int: b - a has to be taken in a wider or unsigned
    // type.
    for (int i = 0; i < 10000; ++i) {
        const int x = rng.range(INT_MIN, INT_MAX);
        EXPECT_LT(x, INT_MAX);
    }
    // An empty or reversed range gives back a.
    EXPECT_EQ(rng.range(5, 5), 5);
    EXPECT_EQ(rng.range(5, 2), 5);
}

TEST(Rng, IntegerRangeIsEven) {
    Rng rng(11);
    std::vector<int> counts(10);
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i)
        ++counts[rng.range(0, 10)];
    // Each bucket expects 20000 and may stray by 800, about six standard deviations (one is near
    // 134).
    for (int count : counts)
        EXPECT_NEAR(count, draws / 10, draws / 10 * 0.04);
}

TEST(Rng, BelowReachesBothEndsOfTinySpaces) {
    Rng rng(3);
    EXPECT_EQ(rng.below(0), 0u);
    for (std::uint64_t n : {1u, 2u, 3u, 5u, 7u}) {
        std::vector<int> counts(n);
        for (int i = 0; i < 5000; ++i) {
            const std::uint64_t x = rng.below(n);
            // An assertion that ends the test, because x indexes counts next.
            ASSERT_LT(x, n);
            ++counts[x];
        }
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 0) << "n = " << n;
    }
}

// range(float) draws a step in [0, float_steps] with below(); the steps map onto [a, b].
TEST(Rng, FloatStepsSpanTheClosedRangeExactly) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.1f, 0.7f}, {-3.3f, 1e6f}, {5.0f, 1.0f}, {2.5f, 2.5f}};
    constexpr std::uint32_t last = Rng::float_steps;
    for (const Case& c : cases) {
        // Compared exactly: rounding in the interpolation must not move either end, even for a
        // descending or zero-width range.
        EXPECT_EQ(Rng::at_step(c.a, c.b, 0), c.a);
        EXPECT_EQ(Rng::at_step(c.a, c.b, last), c.b);
        float previous = c.a;
        for (std::uint32_t step : {1u, 2u, last / 3, last / 2, last - 2, last - 1, last}) {
            const float x = Rng::at_step(c.a, c.b, step);
            EXPECT_GE(x, std::min(c.a, c.b));
            EXPECT_LE(x, std::max(c.a, c.b));
            EXPECT_TRUE(c.a <= c.b ? x >= previous : x <= previous) << "monotone at " << step;
            previous = x;
        }
    }
    Rng rng(5);
    for (int i = 0; i < 100000; ++i) {
        const float x = rng.range(0.1f, 0.7f);
        ASSERT_GE(x, 0.1f);
        ASSERT_LE(x, 0.7f);
    }
}

TEST(GlobalRandom, SeedMakesTheGlobalGeneratorRepeat) {
    engine::random::seed(99);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(engine::random::range(0.0f, 10.0f));
    // Drawn after five floats, so its repeat below also shows that mixed draws advance the
    // sequence equally.
    const int roll = engine::random::range(0, 101);

    engine::random::seed(99);
    for (float expected : first)
        EXPECT_EQ(engine::random::range(0.0f, 10.0f), expected);
    EXPECT_EQ(engine::random::range(0, 101), roll);

    Rng own(99);
    engine::random::seed(99);
    EXPECT_EQ(engine::random::value(), own.value());
}

}  // namespace
