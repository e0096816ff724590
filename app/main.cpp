// Demonstration run: seeds the generator with a fixed value and writes two draws.
#include <cinttypes>
#include <cstdio>

#include "banner.h"
#include "pseudo_random.hpp"
#include "write_error.hpp"

namespace {

constexpr const char* program_name = "pseudo_random_demo";
constexpr std::int32_t seed = 122;
constexpr std::int32_t modulus = 256;

} // namespace

int main() {
    // The banner is part of the format string; the build makes sure it holds no percent
    // sign.
    std::printf(PSEUDO_RANDOM_BANNER "\n\n");
    pseudo_random_seed(seed);
    std::printf("PseudoRandom number: %" PRId32 "\n", pseudo_random_next(modulus));
    std::printf("PseudoRandom number: %" PRId32 "\n", pseudo_random_next(modulus));
    return flush_standard_output(program_name) ? 0 : 1;
}
