// pseudo_random_fill against pseudo_random_next: the same draws in the same order,
// nothing written past the count, and the same state after, seen whole in the draw
// under 0 that follows the fill. Each fill runs on every vector unit that this
// processor has, and through pseudo_random_fill itself.
#include <algorithm>
#include <array>
#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"
#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"
#include "pseudo_random_lanes.hpp"

namespace {

namespace arithmetic = pseudo_random_arithmetic;
using pseudo_random_internal::vector_unit;

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
// The fill's scalar lanes and the bounds of its ways, as signed moduli; and where a
// 32-bit reciprocal would first fail.
constexpr std::size_t scalar_lanes = arithmetic::scalar_lanes;
constexpr auto no_wrap_limit = static_cast<std::int32_t>(arithmetic::no_wrap_limit);
constexpr auto lane_limit = static_cast<std::int32_t>(arithmetic::lane_limit);
constexpr auto single_limit = static_cast<std::int32_t>(arithmetic::single_limit);
constexpr auto double_limit = static_cast<std::int32_t>(arithmetic::double_limit);
constexpr auto mask_limit = static_cast<std::int32_t>(arithmetic::mask_limit);
constexpr auto near_limit = static_cast<std::int32_t>(arithmetic::near_limit);
constexpr std::int32_t narrow_reciprocal_failure = 7812;
// Long enough for two blocks of the widest lanes, 8 registers of 16 values.
constexpr std::size_t longest_fill = 300;
// A seed whose step wraps to exactly INT32_MIN: 71 * seed + 19 = 2^31 (mod 2^32).
constexpr std::int32_t seed_giving_int32_min = -1542558677;

// The draws of `count` calls of pseudo_random_next from `seed`.
std::vector<std::int32_t> expected_draws(std::int32_t seed, std::int32_t modulus,
                                         std::size_t count) {
    pseudo_random_seed(seed);
    std::vector<std::int32_t> draws(count);
    for (std::int32_t& draw : draws) {
        draw = pseudo_random_next(modulus);
    }
    return draws;
}

// The draw under 0 from `state`, 71 * state + 19 wrapped to 32 bits: a different draw
// for every state.
std::int32_t draw_under_zero(std::int32_t state) {
    pseudo_random_seed(state);
    return pseudo_random_next(0);
}

// The units of this build, from the narrowest.
std::span<const pseudo_random_internal::vector_unit_row> built_units() {
    std::size_t count = 0;
    const pseudo_random_internal::vector_unit_row* rows =
        pseudo_random_internal::built_units(count);
    return {rows, count};
}

// The ways to fill: pseudo_random_fill, the scalar paths, and each unit that runs here.
struct fill_way {
    const char* name;
    bool internal;
    vector_unit unit;
};
const std::vector<fill_way>& fill_ways() {
    static const std::vector<fill_way> ways = [] {
        std::vector<fill_way> found = {{"pseudo_random_fill", false, vector_unit::none},
                                       {"scalar", true, vector_unit::none}};
        for (const auto& row : built_units()) {
            if (pseudo_random_internal::runs_on_this_machine(row.unit)) {
                found.push_back({row.name, true, row.unit});
            }
        }
        return found;
    }();
    return ways;
}

// Where the tests run as a processor of a known kind, the fill takes the unit named
// for it.
TEST(Fill, TakesTheUnitOfThisProcessor) {
    const char* const expected = std::getenv("PSEUDO_RANDOM_EXPECTED_UNIT");
    if (expected == nullptr) {
        GTEST_SKIP() << "runs only under qemu-x86_64 posing as a known processor, where "
                        "PSEUDO_RANDOM_EXPECTED_UNIT names the unit the fill must take";
    }
    const vector_unit unit = pseudo_random_internal::fastest_vector_unit();
    for (const auto& row : built_units()) {
        if (row.unit == unit) {
            EXPECT_STREQ(row.name, expected);
        }
    }
}

// The choice of unit from the processor's features, for processors that no machine
// here may be: a unit is taken only with every feature its code is built for.
TEST(Fill, ChoosesTheWidestUnitWhoseFeaturesAllAreThere) {
    if (built_units().size() == 1) {
        GTEST_SKIP() << "this build has the base unit alone";
    }
    struct processor {
        std::vector<std::string> features;
        std::string unit;
    };
    const std::array<std::string, 4> avx512 = {"avx512f", "avx512vl", "avx512dq", "avx512bw"};
    std::vector<processor> processors = {
        {{}, "base"},
        {{"avx2"}, "base"},
        {{"fma"}, "base"},
        {{"avx2", "bmi", "pclmul"}, "base"},
        {{"avx2", "fma", "pclmul"}, "base"},
        {{"avx2", "fma", "bmi"}, "base"},
        {{"avx2", "fma", "bmi", "pclmul"}, "avx2"},
        {{"avx2", "fma", "bmi", "pclmul", "avx512f"}, "avx2"},
        {{"avx512f", "avx512vl", "avx512dq", "avx512bw"}, "base"},
        {{"avx2", "fma", "avx512f", "avx512vl", "avx512dq", "avx512bw"}, "base"},
        {{"avx2", "fma", "bmi", "pclmul", "avx512f", "avx512vl", "avx512dq", "avx512bw"}, "avx512"},
    };
    // Any one of AVX-512's features missing leaves AVX2.
    for (const std::string& missing : avx512) {
        processor without = {{"avx2", "fma", "bmi", "pclmul"}, "avx2"};
        for (const std::string& feature : avx512) {
            if (feature != missing) {
                without.features.push_back(feature);
            }
        }
        processors.push_back(without);
    }
    const auto has = [](const char* feature, const void* context) {
        const auto& features = *static_cast<const std::vector<std::string>*>(context);
        return std::find(features.begin(), features.end(), feature) != features.end();
    };
    for (const processor& example : processors) {
        const vector_unit unit = pseudo_random_internal::widest_unit(has, &example.features);
        std::string name = "none";
        for (const auto& row : built_units()) {
            if (row.unit == unit) {
                name = row.name;
            }
        }
        std::string features;
        for (const std::string& feature : example.features) {
            features += " " + feature;
        }
        EXPECT_EQ(name, example.unit) << "features:" << features;
    }
}

// Each unit that runs here fills on lanes of its own width, so that the tests of a
// unit reach its own kernels, not those of another.
TEST(Fill, FillsOnTheLanesOfEachUnit) {
    struct width {
        const char* name;
        std::size_t vector_bytes;
    };
    for (const width expected : {width{"base", 16}, width{"avx2", 32}, width{"avx512", 64}}) {
        for (const auto& row : built_units()) {
            if (std::string(row.name) == expected.name &&
                pseudo_random_internal::runs_on_this_machine(row.unit)) {
                EXPECT_EQ(row.kernels->vector_bytes, expected.vector_bytes)
                    << "the lanes of " << expected.name;
            }
        }
    }
}

// Fills `count` draws from `seed` the given way, and leaves the generator's state
// where the fill left it.
void fill_from_seed(const fill_way& way, std::int32_t seed, std::int32_t* out, std::size_t count,
                    std::int32_t modulus) {
    if (way.internal) {
        pseudo_random_seed(pseudo_random_internal::fill_from(seed, out, count, modulus, way.unit));
    } else {
        pseudo_random_seed(seed);
        pseudo_random_fill(out, count, modulus);
    }
}

// Fills `count` draws from `seed` into a larger array each way, then compares them
// and the rest of the array with `expected` (at least count draws), and the draw
// under 0 after the fill with the one from the state that those draws leave.
testing::AssertionResult fill_matches(std::int32_t seed, std::int32_t modulus, std::size_t count,
                                      const std::vector<std::int32_t>& expected) {
    constexpr std::int32_t untouched = 0x5eed5eed;
    const std::int32_t expected_after = draw_under_zero(count == 0 ? seed : expected[count - 1]);
    for (const fill_way& way : fill_ways()) {
        std::vector<std::int32_t> draws(count + scalar_lanes, untouched);
        fill_from_seed(way, seed, draws.data(), count, modulus);
        const std::int32_t after = pseudo_random_next(0);
        const auto failure = [&]() {
            return testing::AssertionFailure() << way.name << ", seed " << seed << ", modulus "
                                               << modulus << ", count " << count << ": ";
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (draws[i] != expected[i]) {
                return failure() << "draw " << i + 1 << " is " << draws[i] << ", not "
                                 << expected[i];
            }
        }
        for (std::size_t i = count; i < draws.size(); ++i) {
            if (draws[i] != untouched) {
                return failure() << "wrote past the end";
            }
        }
        if (after != expected_after) {
            return failure() << "the state after the fill is wrong: the draw under 0 after it is "
                             << after << ", not " << expected_after;
        }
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
     // Where single precision ends, and where a 32-bit reciprocal would first fail.
     single_limit, -single_limit, single_limit + 2, narrow_reciprocal_failure,
     -narrow_reciprocal_failure, narrow_reciprocal_failure + 1,
     // Where the scalar lanes end.
     lane_limit - 1, lane_limit, -lane_limit, lane_limit + 1,
     // Where the masks and the states that cannot wrap end.
     mask_limit, mask_limit + 1, 2 * mask_limit, no_wrap_limit, -no_wrap_limit, no_wrap_limit + 1,
     -(no_wrap_limit + 1), double_limit, -double_limit, double_limit + 2,
     // Where one subtraction starts to do, the unreduced sums, and the extremes.
     (1 << 30) - 1, 1 << 30, (1 << 30) + 1, near_limit - 1, near_limit, -near_limit, int32_max,
     -int32_max, int32_min});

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
        EXPECT_TRUE(fill_matches(122, modulus, 0, expected_draws(122, modulus, 0)));
    }
}

// Two fills in a row give the draws of one, wherever the first stops: before, on and
// after each lane boundary.
TEST(Fill, SplitFillsGiveTheDrawsOfOne) {
    constexpr std::size_t total = longest_fill + 3;
    for (const std::int32_t modulus : edge_moduli) {
        for (const std::int32_t seed : {122, -122, int32_max}) {
            std::vector<std::int32_t> expected = expected_draws(seed, modulus, total);
            expected.push_back(draw_under_zero(expected.back()));
            for (std::size_t first = 0; first <= total; first += first < 5 * scalar_lanes ? 1 : 7) {
                std::vector<std::int32_t> draws(total);
                pseudo_random_seed(seed);
                pseudo_random_fill(draws.data(), first, modulus);
                pseudo_random_fill(std::span(draws).subspan(first).data(), total - first, modulus);
                draws.push_back(pseudo_random_next(0));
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
    for (const std::int32_t modulus :
         {1000, -1000, 65535, lane_limit + 1, no_wrap_limit, no_wrap_limit + 1}) {
        for (std::size_t draws = 1; draws <= longest_fill;
             draws += draws <= 2 * scalar_lanes ? 1 : 37) {
            const std::int32_t seed = seed_reaching_zero(modulus, draws);
            const std::vector<std::int32_t> expected = expected_draws(seed, modulus, draws);
            ASSERT_TRUE(seed < 0 && expected[draws - 1] == 0)
                << "seed " << seed << " does not reach 0 at draw " << draws << " under " << modulus;
            expect_every_count_matches(seed, modulus);
        }
    }
}

// From near_limit up, a lane may start only where each step from the first register's
// draws is a plain 71x + 19: seeds whose draw at each index of that register, for the
// widest lanes, is one whose sum reaches the modulus, found backwards through the
// plain steps, as in the seed -1060333664 under 2147418112, whose ninth draw is 19.
TEST(Fill, MatchesTheDrawsWhereAStepOfTheFirstRegisterReduces) {
    constexpr std::size_t widest_register = 16;
    for (const std::int32_t modulus : {near_limit, -near_limit, int32_max - 1, int32_min}) {
        const std::int64_t size = modulus < 0 ? -std::int64_t{modulus} : modulus;
        // The state whose sum is the modulus's magnitude, which reduces to 0.
        const std::int32_t reducing = seed_giving(static_cast<std::uint32_t>(size));
        std::vector<std::int32_t> seeds = {-1060333664};
        for (std::size_t index = 0; index < widest_register; ++index) {
            auto seed = reducing;
            for (std::size_t step = 0; step <= index; ++step) {
                seed = seed_giving(static_cast<std::uint32_t>(seed));
            }
            seeds.push_back(seed);
        }
        for (const std::int32_t seed : seeds) {
            const std::vector<std::int32_t> expected = expected_draws(seed, modulus, longest_fill);
            for (const std::size_t count : {std::size_t{128}, longest_fill}) {
                ASSERT_TRUE(fill_matches(seed, modulus, count, expected));
            }
        }
    }
}

// Every negative seed under small moduli, the powers of two among them: most stay
// negative throughout, some leave through 0.
TEST(Fill, MatchesTheDrawsForEveryNegativeSeedOfSmallModuli) {
    constexpr std::size_t count = longest_fill;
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

// The rounding modes that this target's floating point offers.
struct rounding_mode {
    const char* name;
    int mode;
};
std::vector<rounding_mode> rounding_modes() {
    std::vector<rounding_mode> modes;
#ifdef FE_TONEAREST
    modes.push_back({"to nearest", FE_TONEAREST});
#endif
#ifdef FE_DOWNWARD
    modes.push_back({"downward", FE_DOWNWARD});
#endif
#ifdef FE_UPWARD
    modes.push_back({"upward", FE_UPWARD});
#endif
#ifdef FE_TOWARDZERO
    modes.push_back({"toward zero", FE_TOWARDZERO});
#endif
    return modes;
}

// The caller owns the rounding mode, and the fill's floating-point lanes must give
// the same draws under each: every modulus of single precision, a stride of those of
// double precision, of both signs, and cases that once came out of the modulus; and
// fills long enough for the stretch lanes at their ends and between.
TEST(Fill, MatchesTheDrawsUnderEveryRoundingMode) {
    struct mode_case {
        std::int32_t seed;
        std::int32_t modulus;
        std::size_t count = 160;
    };
    constexpr std::size_t stretch_count = 2 * pseudo_random_internal::stretch_fewest_draws + 3;
    std::vector<mode_case> cases = {{-4, 5},
                                    {122, -single_limit},
                                    {1817, 3771},
                                    {-122, single_limit + 2, stretch_count},
                                    {122, 1000000, stretch_count},
                                    {-122, -no_wrap_limit, stretch_count},
                                    {no_wrap_limit - 1, no_wrap_limit, stretch_count}};
    for (std::int32_t modulus = 3; modulus <= single_limit; ++modulus) {
        cases.push_back({modulus % 2 == 0 ? 122 : -122, modulus % 3 == 0 ? -modulus : modulus});
    }
    for (std::int32_t modulus = single_limit + 2; modulus <= double_limit; modulus += 65521) {
        cases.push_back({-modulus / 2, modulus});
    }
    for (const rounding_mode& mode : rounding_modes()) {
        const int before = std::fegetround();
        ASSERT_EQ(std::fesetround(mode.mode), 0) << mode.name;
        for (const mode_case& example : cases) {
            const testing::AssertionResult matches =
                fill_matches(example.seed, example.modulus, example.count,
                             expected_draws(example.seed, example.modulus, example.count));
            if (!matches) {
                std::fesetround(before);
                FAIL() << "rounding " << mode.name << ": " << matches.message();
            }
        }
        std::fesetround(before);
    }
}

// Fills long enough that every lane makes thousands of draws, compared draw by draw:
// on the lanes of each kind, and from negative seeds, whose lanes are negative until
// they reach 0, as one does far into the fill.
TEST(Fill, LongFillsMatchTheDrawsThroughout) {
    constexpr std::size_t count = 100003;
    struct long_case {
        std::int32_t seed;
        std::int32_t modulus;
    };
    for (const long_case example :
         {long_case{122, 0}, long_case{122, 256}, long_case{122, 1000}, long_case{122, 65535},
          long_case{-122, 65535}, long_case{-1000000, 65535}, long_case{-3, -1000},
          long_case{122, 1000000}, long_case{seed_reaching_zero(1000000, 5000), 1000000},
          long_case{-122, -no_wrap_limit}, long_case{122, 30246250}, long_case{-122, 30246250},
          long_case{122, 1 << 26}, long_case{-122, -(1 << 30)}, long_case{122, int32_max},
          long_case{-122, int32_min}}) {
        EXPECT_TRUE(fill_matches(example.seed, example.modulus, count,
                                 expected_draws(example.seed, example.modulus, count)));
    }
}

// The `count` draws from `state` under `divisor`, each from the last one's residue, as
// the lanes hold it, on `unit`.
std::vector<std::int32_t> settled_draws(vector_unit unit,
                                        const pseudo_random_internal::lane_constants& constants,
                                        std::int32_t state, std::size_t count) {
    std::vector<std::int32_t> draws = {state};
    for (std::size_t draw = 0; draw < count; ++draw) {
        draws.push_back(static_cast<std::int32_t>(arithmetic::wrapped_sum(draws.back()) &
                                                  (constants.divisor - 1)));
    }
    pseudo_random_internal::lanes_of(unit).settle(constants, draws.data(), 1, draws.size());
    return {draws.begin() + 1, draws.end()};
}

// The draws that the residue lanes of `way` settle after `state`, for a few draws and
// for more than a block of the widest lanes, against pseudo_random_next.
void expect_settled_draws(const fill_way& way,
                          const pseudo_random_internal::lane_constants& constants,
                          std::int32_t state) {
    const auto modulus = static_cast<std::int32_t>(constants.divisor);
    for (const std::size_t count : {3U, 64U, 200U}) {
        EXPECT_EQ(settled_draws(way.unit, constants, state, count),
                  expected_draws(state, modulus, count))
            << way.name << ", modulus " << modulus << ", state " << state << ", " << count
            << " draws";
    }
}

// The lanes of the powers of two above the masks hold residues, and give the draws their
// signs by a scan. A draw of 0 takes no sign, whatever its sum's: from the two states
// whose step is 0 modulo m, from those after 0, and at the ends, on each unit.
TEST(Fill, ResidueLanesSignEachDrawAndNotZero) {
    for (const std::uint32_t divisor : {1U << 25U, 1U << 26U, 1U << 30U}) {
        const std::uint32_t zero_residue = static_cast<std::uint32_t>(seed_giving(0)) % divisor;
        for (const fill_way& way : fill_ways()) {
            pseudo_random_internal::lane_constants constants{};
            // Of the ways, only those on a vector unit have lanes.
            if (!pseudo_random_internal::lane_constants_for(way.unit, divisor, SIZE_MAX, false,
                                                            constants)) {
                continue;
            }
            for (const std::uint32_t residue : {zero_residue, 19U, 1U, divisor - 1}) {
                for (const std::uint32_t bits : {residue, residue - divisor}) {
                    expect_settled_draws(way, constants, static_cast<std::int32_t>(bits));
                }
            }
        }
    }
}

// The state whose draw `steps` later has the residue 0 under every power of two, found
// back from 0 one plain step at a time.
std::uint32_t state_reaching_zero(std::size_t steps) {
    std::uint32_t state = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        state = static_cast<std::uint32_t>(seed_giving(state));
    }
    return state;
}

// Fills across a residue of 0 in the middle of a block of every width, which the
// residue lanes settle from their registers.
TEST(Fill, ResidueLanesMeetAZero) {
    constexpr std::size_t zero_index = 3000;
    const auto start = static_cast<std::int32_t>(state_reaching_zero(zero_index + 1));
    for (const std::int32_t modulus : {1 << 25, -(1 << 27), 1 << 28, 1 << 30}) {
        constexpr std::size_t count = 5000;
        const std::vector<std::int32_t> expected = expected_draws(start, modulus, count);
        ASSERT_EQ(expected[zero_index], 0) << "modulus " << modulus;
        EXPECT_TRUE(fill_matches(start, modulus, count, expected));
    }
}

// The states from which, under `divisor`, the draw `first` to `last` steps later has the
// residue 0 and the draw before it a negative sum: those from both draws of the residue
// that many steps before 0.
std::vector<std::int32_t> starts_of_zeros_after_negative_sums(std::uint32_t divisor,
                                                              std::size_t first, std::size_t last) {
    std::vector<std::int32_t> starts;
    for (std::size_t steps = first; steps <= last; ++steps) {
        const std::uint32_t residue = state_reaching_zero(steps) & (divisor - 1);
        for (const std::uint32_t bits : {residue, residue - divisor}) {
            const auto start = static_cast<std::int32_t>(bits);
            const std::vector<std::int32_t> draws =
                expected_draws(start, static_cast<std::int32_t>(divisor), steps);
            if (steps >= 2 && draws.back() == 0 &&
                static_cast<std::int32_t>(arithmetic::wrapped_sum(draws[steps - 2])) < 0) {
                starts.push_back(start);
            }
        }
    }
    return starts;
}

// A residue of 0 past the first register of the widest lanes, in the first block, after
// a draw whose sum is negative: under 2^28, from the states of the residue 17 to 21
// steps before 0, the lanes must look for it to give it no sign.
TEST(Fill, ResidueLanesLookForAZeroInTheFirstBlock) {
    constexpr std::int32_t modulus = 1 << 28;
    constexpr std::size_t count = 300;
    const std::vector<std::int32_t> starts =
        starts_of_zeros_after_negative_sums(static_cast<std::uint32_t>(modulus), 17, 21);
    EXPECT_FALSE(starts.empty());
    for (const std::int32_t start : starts) {
        EXPECT_TRUE(fill_matches(start, modulus, count, expected_draws(start, modulus, count)));
    }
}

} // namespace
