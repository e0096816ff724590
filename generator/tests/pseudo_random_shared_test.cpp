// The shared library's fill against its own loop of pseudo_random_next, on the
// vector unit that the library picks where it is loaded: a unit chosen wrongly
// stops the program, a unit that draws wrongly fails here. The tests on other x86-64
// processors run it where the library must pick the baseline and AVX2.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"

namespace {

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
// Long enough for every lane and block of every unit, and not a multiple of any.
constexpr std::size_t fill_count = 100003;

TEST(SharedFill, DrawsAsTheLoopOnTheUnitItPicks) {
    // One modulus of each of the fill's ways, with seeds inside and outside its range.
    for (const std::int32_t modulus :
         {0, 256, 65536, 1000, 7, -1000, 65537, 1000000, 30246250, 1 << 26, int32_max, int32_min}) {
        for (const std::int32_t seed : {122, -5, int32_max}) {
            std::vector<std::int32_t> filled(fill_count);
            pseudo_random_seed(seed);
            pseudo_random_fill(filled.data(), filled.size(), modulus);
            const std::int32_t after_fill = pseudo_random_next(0);
            pseudo_random_seed(seed);
            for (std::size_t index = 0; index < fill_count; ++index) {
                ASSERT_EQ(filled[index], pseudo_random_next(modulus))
                    << "modulus " << modulus << ", seed " << seed << ", draw " << index + 1;
            }
            EXPECT_EQ(after_fill, pseudo_random_next(0))
                << "modulus " << modulus << ", seed " << seed;
        }
    }
}

} // namespace
