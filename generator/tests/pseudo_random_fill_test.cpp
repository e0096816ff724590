// pseudo_random_fill against pseudo_random_next: the same draws in the same order,
// nothing written past the count, and the same state after, seen in the draw that
// follows the fill.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"

namespace {

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
// The fill's lanes, and the bounds of its regimes: the states that cannot wrap, the
// moduli that run on lanes, and where a 32-bit reciprocal would first fail.
constexpr std::size_t lanes = 8;
constexpr std::int32_t no_wrap_limit = 30246249;
constexpr std::int32_t lane_limit = 65536;
constexpr std::int32_t narrow_reciprocal_failure = 7812;
constexpr std::size_t longest_fill = 300;
// A seed whose step wraps to exactly INT32_MIN: 71 * seed + 19 = 2^31 (mod 2^32).
constexpr std::int32_t seed_giving_int32_min = -1542558677;

// The draws of `count` calls of pseudo_random_next from `seed`, and the draw after.
std::vector<std::int32_t> expected_draws(std::int32_t seed, std::int32_t modulus,
                                         std::size_t count) {
    pseudo_random_seed(seed);
    std::vector<std::int32_t> draws(count + 1);
    for (std::int32_t& draw : draws) {
        draw = pseudo_random_next(modulus);
    }
    return draws;
}

// Fills `count` draws from `seed` into a larger array, then compares them, the rest
// of the array and the draw after with `expected` (at least count + 1 draws).
testing::AssertionResult fill_matches(std::int32_t seed, std::int32_t modulus, std::size_t count,
                                      const std::vector<std::int32_t>& expected) {
    constexpr std::int32_t untouched = 0x5eed5eed;
    std::vector<std::int32_t> draws(count + lanes, untouched);
    pseudo_random_seed(seed);
    pseudo_random_fill(draws.data(), count, modulus);
    const std::int32_t after = pseudo_random_next(modulus);
    for (std::size_t i = 0; i < count; ++i) {
        if (draws[i] != expected[i]) {
            return testing::AssertionFailure()
                   << "seed " << seed << ", modulus " << modulus << ", count " << count << ": draw "
                   << i + 1 << " is " << draws[i] << ", not " << expected[i];
        }
    }
    for (std::size_t i = count; i < draws.size(); ++i) {
        if (draws[i] != untouched) {
            return testing::AssertionFailure() << "seed " << seed << ", modulus " << modulus
                                               << ", count " << count << ": wrote past the end";
        }
    }
    if (after != expected[count]) {
        return testing::AssertionFailure()
               << "seed " << seed << ", modulus " << modulus << ", count " << count
               << ": the draw after the fill is " << after << ", not " << expected[count];
    }
    return testing::AssertionSuccess();
}

// Every fill of 0 to longest_fill draws from `seed`.
void expect_every_count_matches(std::int32_t seed, std::int32_t modulus) {
    const std::vector<std::int32_t> expected = expected_draws(seed, modulus, longest_fill);
    for (std::size_t count = 0; count <= longest_fill; ++count) {
        ASSERT_TRUE(fill_matches(seed, modulus, count, expected));
    }
}

// The moduli at the edges.
constexpr auto edge_moduli = std::to_array<std::int32_t>(
    {// Those the draw answers directly, small ones and powers of two.
     0, 1, -1, 2, -2, 3, 7, -7, 19, 71, 256, -256, 1000, -1000,
     // Where a 32-bit reciprocal would first fail, and where the lanes end.
     narrow_reciprocal_failure, -narrow_reciprocal_failure, narrow_reciprocal_failure + 1,
     lane_limit - 1, lane_limit, -lane_limit, lane_limit + 1,
     // Where the states that cannot wrap end.
     1 << 24, (1 << 24) + 1, no_wrap_limit, -no_wrap_limit, no_wrap_limit + 1, -(no_wrap_limit + 1),
     1 << 25,
     // Where one subtraction starts to do, and the extremes.
     (1 << 30) - 1, 1 << 30, (1 << 30) + 1, int32_max, -int32_max, int32_min});

// The seed whose step 71 * seed + 19 wraps to `sum`: 71 is odd, so it has an inverse
// modulo 2^32, whose correct low bits each Newton step doubles.
std::int32_t seed_giving(std::uint32_t sum) {
    std::uint32_t inverse = 71;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - 71 * inverse;
    }
    return static_cast<std::int32_t>((sum - 19) * inverse);
}

// Seeds at the extremes; seeds, and seeds whose sums lie, at the bounds of
// (-|modulus|, |modulus|) on both sides.
std::vector<std::int32_t> edge_seeds(std::int32_t modulus) {
    std::vector<std::int32_t> seeds = {
        0, 1, -1, 122, -122, int32_max, int32_min, int32_min + 1, seed_giving_int32_min};
    const std::int64_t size = modulus < 0 ? -std::int64_t{modulus} : modulus;
    for (const std::int64_t bound : {size - 1, size, size + 1}) {
        for (const std::int64_t value : {bound, -bound}) {
            if (value >= int32_min && value <= int32_max) {
                seeds.push_back(static_cast<std::int32_t>(value));
            }
            seeds.push_back(seed_giving(static_cast<std::uint32_t>(value)));
        }
    }
    return seeds;
}

TEST(Fill, MatchesTheDrawsForEdgeModuliSeedsAndCounts) {
    for (const std::int32_t modulus : edge_moduli) {
        for (const std::int32_t seed : edge_seeds(modulus)) {
            expect_every_count_matches(seed, modulus);
        }
    }
}

TEST(Fill, CountZeroWritesNothingAndKeepsTheState) {
    for (const std::int32_t modulus : edge_moduli) {
        const std::int32_t first_draw = expected_draws(122, modulus, 0)[0];
        pseudo_random_seed(122);
        pseudo_random_fill(nullptr, 0, modulus);
        EXPECT_EQ(pseudo_random_next(modulus), first_draw) << "modulus " << modulus;
    }
}

// Two fills in a row give the draws of one, wherever the first stops: before, on and
// after each lane boundary.
TEST(Fill, SplitFillsGiveTheDrawsOfOne) {
    constexpr std::size_t total = 5 * lanes + 3;
    for (const std::int32_t modulus : edge_moduli) {
        for (const std::int32_t seed : {122, -122, int32_max}) {
            const std::vector<std::int32_t> expected = expected_draws(seed, modulus, total);
            for (std::size_t first = 0; first <= total; ++first) {
                std::vector<std::int32_t> draws(total);
                pseudo_random_seed(seed);
                pseudo_random_fill(draws.data(), first, modulus);
                pseudo_random_fill(std::span(draws).subspan(first).data(), total - first, modulus);
                draws.push_back(pseudo_random_next(modulus));
                ASSERT_EQ(draws, expected)
                    << "seed " << seed << ", modulus " << modulus << ", split at " << first;
            }
        }
    }
}

// A negative state -t under m steps to -((71t - 19) mod m) until it reaches 0, and
// then stays non-negative. The seed whose draws reach 0 at the draw `draws`, found
// backwards from 0 through t = (t' + 19) / 71 modulo m, for an m prime to 71.
std::int32_t seed_reaching_zero(std::int32_t modulus, std::size_t draws) {
    const std::int64_t size = modulus < 0 ? -std::int64_t{modulus} : modulus;
    // 71 * inverse = 1 + multiple * size, for the one multiple below 71 that fits.
    std::int64_t multiple = 0;
    while ((multiple * size + 1) % 71 != 0) {
        ++multiple;
    }
    const std::int64_t inverse = (multiple * size + 1) / 71;
    std::int64_t negated = 0;
    for (std::size_t draw = 0; draw < draws; ++draw) {
        negated = (negated + 19) * inverse % size;
    }
    return static_cast<std::int32_t>(-negated);
}

TEST(Fill, NegativeStatesLeaveThroughZero) {
    for (const std::int32_t modulus : {1000, -1000, 65535, lane_limit + 1, no_wrap_limit}) {
        for (std::size_t draws = 1; draws <= 2 * lanes + 1; ++draws) {
            const std::int32_t seed = seed_reaching_zero(modulus, draws);
            const std::vector<std::int32_t> expected = expected_draws(seed, modulus, draws);
            ASSERT_TRUE(seed < 0 && expected[draws - 1] == 0 && expected[draws] > 0)
                << "seed " << seed << " does not reach 0 at draw " << draws << " under " << modulus;
            expect_every_count_matches(seed, modulus);
        }
    }
}

// Every negative seed under small moduli, the powers of two among them: most stay
// negative throughout, some leave through 0.
TEST(Fill, MatchesTheDrawsForEveryNegativeSeedOfSmallModuli) {
    constexpr std::size_t count = 3 * lanes + 1;
    for (const std::int32_t modulus : {3, 7, 16, 100, 256, 1000}) {
        for (std::int32_t seed = -modulus; seed < 0; ++seed) {
            ASSERT_TRUE(fill_matches(seed, modulus, count, expected_draws(seed, modulus, count)));
        }
    }
}

// Values of every sign and size, as in the draw's sweep: a random bit length, a random
// magnitude of that length and a random sign.
std::int32_t any_int32(std::mt19937& random) {
    const auto next = [&random] { return static_cast<std::uint32_t>(random()); };
    const std::uint32_t bits = next() % 33;
    const std::uint32_t magnitude = bits == 0 ? 0 : next() >> (32 - bits);
    return static_cast<std::int32_t>(next() % 2 == 0 ? magnitude : 0 - magnitude);
}

TEST(Fill, MatchesTheDrawsForAnySeedModulusAndCount) {
    std::mt19937 random(20261222);
    for (int example = 0; example < 20000; ++example) {
        const std::int32_t seed = any_int32(random);
        const std::int32_t modulus = any_int32(random);
        const std::size_t count = random() % (longest_fill + 1);
        ASSERT_TRUE(fill_matches(seed, modulus, count, expected_draws(seed, modulus, count)));
    }
}

} // namespace
