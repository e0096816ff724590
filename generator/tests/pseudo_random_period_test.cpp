// The periods of the low bits of the full-word draws (modulus 0) from the seed 122,
// found by brute force: for each mask, the smallest number of draws after which the
// masked draws repeat throughout a long run of draws.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"

namespace {

constexpr std::int32_t seed = 122;
// The longest period checked is that of the low 20 bits, 2^18 draws; the run holds
// four of them, so that each period is seen to repeat three times.
constexpr int max_low_bits = 20;
constexpr std::size_t draw_count = std::size_t{1} << 20U;

std::vector<std::uint32_t> full_word_draws() {
    pseudo_random_seed(seed);
    std::vector<std::uint32_t> draws(draw_count);
    for (std::uint32_t& draw : draws) {
        draw = static_cast<std::uint32_t>(pseudo_random_next(0));
    }
    return draws;
}

// The smallest period of the draws under `mask` within `draws`, or 0 if none fits
// twice into them.
std::size_t smallest_period(const std::vector<std::uint32_t>& draws, std::uint32_t mask) {
    for (std::size_t period = 1; period <= draws.size() / 2; ++period) {
        std::size_t draw = 0;
        while (draw + period < draws.size() && ((draws[draw] ^ draws[draw + period]) & mask) == 0) {
            ++draw;
        }
        if (draw + period == draws.size()) {
            return period;
        }
    }
    return 0;
}

// 71 is 3 modulo 4, not 1, so the low k bits miss their longest period: the low three
// bits repeat every 2 draws and the low k bits every 2^(k-2).
TEST(LowBits, LowestKRepeatEvery2ToTheKMinus2Draws) {
    const std::vector<std::uint32_t> draws = full_word_draws();
    for (int k = 1; k <= max_low_bits; ++k) {
        const std::uint32_t mask = (std::uint32_t{1} << static_cast<std::uint32_t>(k)) - 1;
        const std::size_t expected =
            k <= 3 ? 2 : std::size_t{1} << static_cast<std::uint32_t>(k - 2);
        EXPECT_EQ(smallest_period(draws, mask), expected) << "low " << k << " bits";
    }
}

// Bit by bit, as the figure of the bits shows them: bits 0 and 1 alternate, bit 2 never
// changes, and bit b from 3 on repeats every 2^(b-1) draws.
TEST(LowBits, EachBitOnItsOwnRepeatsEvery2ToTheBitMinus1Draws) {
    const std::vector<std::uint32_t> draws = full_word_draws();
    for (int bit = 0; bit < max_low_bits; ++bit) {
        const std::uint32_t mask = std::uint32_t{1} << static_cast<std::uint32_t>(bit);
        const std::size_t expected = bit == 2 ? 1
                                     : bit < 2
                                         ? 2
                                         : std::size_t{1} << static_cast<std::uint32_t>(bit - 1);
        EXPECT_EQ(smallest_period(draws, mask), expected) << "bit " << bit;
    }
    EXPECT_EQ(draws.front() & 4U, 0U) << "bit 2, which never changes, is 0";
}

} // namespace
