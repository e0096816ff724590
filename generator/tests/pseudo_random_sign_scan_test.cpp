// The sign scan on its own: the scan of maps of a bit against the maps applied one
// after the other, and the draws it settles from residues against pseudo_random_next,
// on lanes of 16 and 32 bytes as this file is built (the vector units' own builds are
// tested through the fill's lanes in pseudo_random_fill_test.cpp).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"
#include "pseudo_random_sign_scan.hpp"

namespace {

namespace scan = pseudo_random_sign_scan;

// The signs that the maps give from `start`, one map after the other.
std::uint64_t signs_in_turn(const scan::bit_maps& maps, bool start) {
    std::uint64_t signs = 0;
    bool sign = start;
    for (unsigned bit = 0; bit < 64; ++bit) {
        const bool image_of_zero = ((maps.image_of_zero >> bit) & 1U) != 0;
        const bool passes = ((maps.passes >> bit) & 1U) != 0;
        sign = image_of_zero != (passes && sign);
        signs |= static_cast<std::uint64_t>(sign) << bit;
    }
    return signs;
}

testing::AssertionResult scans_as_in_turn(const scan::bit_maps& maps) {
    for (const bool start : {false, true}) {
        const std::uint64_t found = scan::signs_of(maps, start);
        const std::uint64_t expected = signs_in_turn(maps, start);
        if (found != expected) {
            return testing::AssertionFailure()
                   << std::hex << "maps " << maps.image_of_zero << " / " << maps.passes
                   << ", start " << start << ": signs " << found << ", not " << expected;
        }
    }
    return testing::AssertionSuccess();
}

// Every run of 6 maps (each of always 0, always 1, keep and flip) at the start of the
// word, across the middle and at its end, amid random maps; and random words.
TEST(SignScan, ComposesEveryRunOfMapsAsInTurn) {
    std::mt19937_64 random(20261231);
    constexpr unsigned run = 6;
    for (const unsigned offset : {0U, 29U, 64U - run}) {
        for (std::uint64_t kinds = 0; kinds < (std::uint64_t{1} << (2 * run)); ++kinds) {
            const std::uint64_t images = kinds & ((1U << run) - 1);
            const std::uint64_t passes = kinds >> run;
            const std::uint64_t window = ((std::uint64_t{1} << run) - 1) << offset;
            const scan::bit_maps maps{(random() & ~window) | (images << offset),
                                      (random() & ~window) | (passes << offset)};
            ASSERT_TRUE(scans_as_in_turn(maps));
        }
    }
    for (int example = 0; example < 100000; ++example) {
        // Mostly maps that pass their bit on, so that long runs reach far.
        const std::uint64_t images = random();
        const std::uint64_t first = random();
        const std::uint64_t second = random();
        ASSERT_TRUE(scans_as_in_turn(scan::bit_maps{images, first | second | random()}));
    }
}

// `count` draws after `start` under `modulus`.
std::vector<std::int32_t> draws_after(std::int32_t start, std::int32_t modulus, std::size_t count) {
    pseudo_random_seed(start);
    std::vector<std::int32_t> draws(count);
    for (std::int32_t& draw : draws) {
        draw = pseudo_random_next(modulus);
    }
    return draws;
}

// The draws after `start` that the scan settles on lanes of `words` from their
// residues, `count` of them, as one call.
template <typename words>
std::vector<std::int32_t> settled_after(std::int32_t start, std::uint32_t divisor,
                                        std::size_t count) {
    std::vector<std::int32_t> draws = {start};
    for (std::size_t index = 0; index < count; ++index) {
        const auto residue = static_cast<std::uint32_t>(draws.back()) & (divisor - 1);
        draws.push_back(static_cast<std::int32_t>((71 * residue + 19) & (divisor - 1)));
    }
    scan::settle(scan::setup_for<words>(divisor), draws.data(), 1, draws.size());
    return {draws.begin() + 1, draws.end()};
}

// A state from which the draw `steps` later has the residue 0, found backwards through
// the inverse of 71; negative if asked, with the same residue.
std::int32_t reaching_zero(std::uint32_t divisor, std::size_t steps, bool negative) {
    std::uint32_t residue = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        residue = 3811027319U * (residue - 19) & (divisor - 1);
    }
    return static_cast<std::int32_t>(negative ? residue - divisor : residue);
}

using lanes_16 = std::uint32_t __attribute__((vector_size(16)));
using lanes_32 = std::uint32_t __attribute__((vector_size(32)));

struct start_case {
    const char* what;
    std::int32_t start;
};

// The starts at the edges, and those from which a residue of 0 comes as the first
// draw, inside the first register, past it, at the end of a word of maps, and after.
std::vector<start_case> starts_under(std::uint32_t divisor) {
    std::vector<start_case> starts = {
        {"0", 0},
        {"-1", -1},
        {"122", 122},
        {"-122", -122},
        {"m - 1", static_cast<std::int32_t>(divisor - 1)},
        {"1 - m", static_cast<std::int32_t>(1U - divisor)},
    };
    for (const std::size_t steps : {1U, 3U, 9U, 64U, 65U}) {
        for (const bool negative : {false, true}) {
            starts.push_back({"a residue of 0 later", reaching_zero(divisor, steps, negative)});
        }
    }
    return starts;
}

template <typename words> void expect_the_draws_of_each_start() {
    for (unsigned power = 25; power <= 30; ++power) {
        const std::uint32_t divisor = 1U << power;
        const auto modulus = static_cast<std::int32_t>(divisor);
        for (const auto& [what, start] : starts_under(divisor)) {
            // One register, a part of a word, a word, and more than two.
            for (const std::size_t count : {1U, 5U, 32U, 64U, 150U}) {
                EXPECT_EQ(settled_after<words>(start, divisor, count),
                          draws_after(start, modulus, count))
                    << sizeof(words) << "-byte lanes, modulus " << modulus << ", start " << start
                    << " (" << what << "), " << count << " draws";
            }
        }
    }
}

TEST(SignScan, SettlesTheDrawsFromEachKindOfStart) {
    expect_the_draws_of_each_start<lanes_16>();
    expect_the_draws_of_each_start<lanes_32>();
}

bool has_both_signs(const std::vector<std::int32_t>& draws) {
    bool negative = false;
    bool positive = false;
    for (const std::int32_t draw : draws) {
        negative = negative || draw < 0;
        positive = positive || draw > 0;
    }
    return negative && positive;
}

// The draw 22 steps before a residue of 0, either of the two draws of its residue,
// leads to a sum before the 0 that is not negative, so that from there on into a fill
// the scan need not look for zeros; 21 steps before, under 2^28, it may not.
TEST(SignScan, ZerosFarIntoAFillFollowSumsThatAreNotNegative) {
    const auto sum_before_zero = [](std::int32_t start, std::uint32_t divisor, std::size_t steps) {
        const std::vector<std::int32_t> draws =
            draws_after(start, static_cast<std::int32_t>(divisor), steps);
        EXPECT_EQ(draws.back(), 0) << "modulus " << divisor << ", start " << start;
        const std::int32_t before = steps > 1 ? draws[steps - 2] : start;
        return static_cast<std::int32_t>(71U * static_cast<std::uint32_t>(before) + 19U);
    };
    constexpr std::size_t far = scan::zeros_look_after_themselves;
    for (unsigned power = 25; power <= 30; ++power) {
        const std::uint32_t divisor = 1U << power;
        for (const bool negative : {false, true}) {
            const std::int32_t start = reaching_zero(divisor, far, negative);
            EXPECT_GE(sum_before_zero(start, divisor, far), 0)
                << "modulus " << divisor << ", start " << start;
        }
    }
    constexpr std::uint32_t tightest = 1U << 28U;
    EXPECT_LT(std::min(sum_before_zero(reaching_zero(tightest, far - 1, false), tightest, far - 1),
                       sum_before_zero(reaching_zero(tightest, far - 1, true), tightest, far - 1)),
              0);
}

// The starts above reach what they are there for: draws of both signs after a negative
// start, and a residue of 0 inside a word of draws after one.
TEST(SignScan, StartsReachBothSignsAndAZero) {
    for (unsigned power = 25; power <= 30; ++power) {
        const std::uint32_t divisor = 1U << power;
        const auto modulus = static_cast<std::int32_t>(divisor);
        EXPECT_TRUE(has_both_signs(draws_after(-122, modulus, 150))) << "modulus " << modulus;
        for (const bool negative_start : {false, true}) {
            const std::int32_t start = reaching_zero(divisor, 9, negative_start);
            EXPECT_EQ(start < 0, negative_start);
            EXPECT_EQ(draws_after(start, modulus, 9).back(), 0) << "modulus " << modulus;
        }
    }
}

} // namespace
