// Writes the data of one of the README's figures to standard output, drawn from the
// generator itself, as columns of plain text:
//   figure_data sequence  the first 128 draws from the seed 122 under the modulus 256
//   figure_data lattice   each state 0..255, the state after it, and its cycle
//   figure_data minstd    256 successive pairs of std::minstd_rand, reduced to 0..255
//   figure_data bits      each bit of the first 64 full-word draws (modulus 0) from the
//                         seed 122, one row of 32 bits for each draw
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string_view>

#include "pseudo_random.hpp"
#include "write_error.hpp"

namespace {

constexpr std::int32_t seed = 122;
constexpr std::int32_t modulus = 256;
constexpr int sequence_length = 128;
constexpr int bits_draws = 64;
constexpr std::uint32_t bits_per_word = 32;

void write_sequence() {
    std::printf("# draw value\n");
    pseudo_random_seed(seed);
    for (int draw = 1; draw <= sequence_length; ++draw) {
        std::printf("%d %" PRId32 "\n", draw, pseudo_random_next(modulus));
    }
}

std::int32_t next_state(std::int32_t state) {
    pseudo_random_seed(state);
    return pseudo_random_next(modulus);
}

// Numbers the cycles 1, 2, ... in the order of their smallest state.
void write_lattice() {
    std::array<int, modulus> cycle_of{};
    int cycles = 0;
    for (std::int32_t start = 0; start < modulus; ++start) {
        if (cycle_of.at(static_cast<std::size_t>(start)) != 0) {
            continue;
        }
        ++cycles;
        std::int32_t state = start;
        do {
            cycle_of.at(static_cast<std::size_t>(state)) = cycles;
            state = next_state(state);
        } while (state != start);
    }
    std::printf("# state next cycle\n");
    for (std::int32_t state = 0; state < modulus; ++state) {
        std::printf("%" PRId32 " %" PRId32 " %d\n", state, next_state(state),
                    cycle_of.at(static_cast<std::size_t>(state)));
    }
}

void write_minstd() {
    std::minstd_rand engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the standard's seed, 1
    const auto reduced = [&engine] {
        return static_cast<std::int32_t>(engine() % std::uint_fast32_t{modulus});
    };
    std::printf("# value next\n");
    std::int32_t value = reduced();
    for (int pair = 0; pair < modulus; ++pair) {
        const std::int32_t next = reduced();
        std::printf("%" PRId32 " %" PRId32 "\n", value, next);
        value = next;
    }
}

// One block for each draw, one line for each bit: the draw, the bit's place and its
// value.
void write_bits() {
    std::printf("# draw bit value\n");
    pseudo_random_seed(seed);
    for (int draw = 1; draw <= bits_draws; ++draw) {
        const auto word = static_cast<std::uint32_t>(pseudo_random_next(0));
        for (std::uint32_t bit = 0; bit < bits_per_word; ++bit) {
            std::printf("%d %" PRIu32 " %" PRIu32 "\n", draw, bit, (word >> bit) & 1U);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    const std::string_view figure = arguments.size() == 2 ? arguments[1] : "";
    if (figure == "sequence") {
        write_sequence();
    } else if (figure == "lattice") {
        write_lattice();
    } else if (figure == "minstd") {
        write_minstd();
    } else if (figure == "bits") {
        write_bits();
    } else {
        static_cast<void>(std::fputs("usage: figure_data sequence|lattice|minstd|bits\n", stderr));
        return 2;
    }
    return flush_standard_output("figure_data") ? 0 : 1;
}
