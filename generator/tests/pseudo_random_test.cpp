#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"

namespace {

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

struct draw_case {
    const char* name;
    std::int32_t seed;
    std::int32_t modulus;
    std::vector<std::int32_t> draws;
};

// A seed whose step wraps to exactly INT32_MIN: 71 * seed + 19 = 2^31 (mod 2^32).
constexpr std::int32_t seed_giving_int32_min = -1542558677;

TEST(Draws, FollowTheRecurrenceForEveryCase) {
    const std::vector<draw_case> draw_cases = {
        {"demonstration", 122, 256, {233, 178, 113, 106, 121, 162, 1, 90, 9, 146}},
        {"modulus_not_a_power_of_two", 122, 1000, {681, 370}},
        {"negative_state_stays_negative", -5, 256, {-80}},
        {"product_wraps_around", int32_max, 256, {204}},
        {"remainder_ignores_sign_of_modulus", 122, -256, {233, 178, 113}},
        {"modulus_one", 122, 1, {0, 0}},
        {"modulus_zero_keeps_wrapped_sum", int32_max, 0, {2147483596}},
        {"modulus_zero_chains", 122, 0, {8681, 616370}},
        {"modulus_zero_reaches_int32_min", seed_giving_int32_min, 0, {int32_min}},
        {"modulus_minus_one_of_int32_min", seed_giving_int32_min, -1, {0, 0}},
        {"modulus_int32_min_of_int32_min", seed_giving_int32_min, int32_min, {0}},
        {"modulus_int32_max", int32_max, int32_max, {2147483596}},
    };
    for (const draw_case& example : draw_cases) {
        SCOPED_TRACE(example.name);
        pseudo_random_seed(example.seed);
        for (std::size_t i = 0; i < example.draws.size(); ++i) {
            EXPECT_EQ(pseudo_random_next(example.modulus), example.draws[i]) << "draw " << i + 1;
        }
    }
}

// Under 256 the multiplier 71 misses the full-period condition (71 - 1 is not a
// multiple of 4), so each start value comes back after 64 draws, not 256.
TEST(Period, EveryStartUnder256ReturnsAfterExactly64Draws) {
    for (std::int32_t start = 0; start < 256; ++start) {
        pseudo_random_seed(start);
        int period = 0;
        do {
            ++period;
        } while (pseudo_random_next(256) != start && period <= 256);
        EXPECT_EQ(period, 64) << "start " << start;
    }
}

// An independent model of one step: exact 64-bit arithmetic, wrapped to 32 bits by
// hand, then the remainder computed where nothing can overflow.
std::int32_t model_step(std::int32_t state, std::int32_t modulus) {
    const std::int64_t exact = 71 * std::int64_t{state} + 19;
    std::int64_t wrapped = exact % 4294967296;
    if (wrapped < int32_min) {
        wrapped += 4294967296;
    } else if (wrapped > int32_max) {
        wrapped -= 4294967296;
    }
    if (modulus == 0) {
        return static_cast<std::int32_t>(wrapped);
    }
    return static_cast<std::int32_t>(wrapped % std::int64_t{modulus});
}

// Values of every sign and size: a random bit length, a random magnitude of that
// length and a random sign, now and then replaced by one of the extremes.
std::int32_t any_int32(std::mt19937& random) {
    static constexpr auto extremes =
        std::to_array<std::int32_t>({0, 1, -1, 2, -2, int32_min, int32_max});
    const auto next = [&random] { return static_cast<std::uint32_t>(random()); };
    if (next() % 8 == 0) {
        return extremes.at(next() % extremes.size());
    }
    const std::uint32_t bits = next() % 33;
    const std::uint32_t magnitude = bits == 0 ? 0 : next() >> (32 - bits);
    const std::uint32_t value = next() % 2 == 0 ? magnitude : 0 - magnitude;
    return static_cast<std::int32_t>(value);
}

TEST(Sweep, MatchesA64BitModelForAnySeedAndModulus) {
    std::mt19937 random(20261222);
    for (int chain = 0; chain < 100000; ++chain) {
        const std::int32_t seed = any_int32(random);
        pseudo_random_seed(seed);
        std::int32_t expected = seed;
        // Several draws in a row, each with its own modulus, so that the reduced
        // state of one draw feeds the next.
        for (int draw = 0; draw < 8; ++draw) {
            const std::int32_t modulus = any_int32(random);
            expected = model_step(expected, modulus);
            ASSERT_EQ(pseudo_random_next(modulus), expected)
                << "seed " << seed << ", draw " << draw + 1 << ", modulus " << modulus;
        }
    }
}

} // namespace
