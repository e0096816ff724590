// Writes one generator's output to standard output as raw 32-bit words, least
// significant byte first whatever the host's byte order, without end, for a test
// battery that reads raw words from a pipe:
//   random_words lcg      the full-word draws (modulus 0) from the seed 122
//   random_words lcg256   draws under the modulus 256 from the seed 122, four to a
//                         word, the first in the lowest byte
//   random_words minstd   std::minstd_rand with its default seed, 32 bits a word
//   random_words mt19937  std::mt19937 with its default seed
// When the reader goes away the program ends quietly, as the signal SIGPIPE ends it,
// or with status 0 where that signal is ignored.
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "pseudo_random.hpp"
#include "write_error.hpp"

namespace {

constexpr const char* program_name = "random_words";
constexpr std::int32_t seed = 122;
constexpr std::size_t words_per_block = 16384;
constexpr std::uint32_t bits_per_byte = 8;
constexpr std::uint32_t bits_per_word = 32;
constexpr std::uint32_t byte_mask = 0xff;
constexpr std::int32_t byte_modulus = 256;

using block = std::array<unsigned char, 4 * words_per_block>;

// Stores `word` at `bytes`, least significant byte first.
void store_word(std::uint32_t word, std::span<unsigned char, 4> bytes) {
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(word & byte_mask);
        word >>= bits_per_byte;
    }
}

// Writes the words that `next_word` gives, block after block, until a write fails.
// Returns 0 when the reader went away, otherwise 1 after saying why on standard error.
template <typename word_source> int write_words(word_source next_word) {
    // Unbuffered, so that each block goes straight to the reader, not through a copy
    // in the stream's buffer.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
    block bytes{};
    for (;;) {
        for (std::span<unsigned char> rest(bytes); !rest.empty(); rest = rest.subspan(4)) {
            store_word(next_word(), rest.first<4>());
        }
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
            break;
        }
    }
    const int reason = errno;
    if (reason == EPIPE) {
        return 0;
    }
    report_write_error(program_name, reason);
    return 1;
}

// The generator's draws under `modulus`, one at each call, filled a block at a time.
auto filled_draws(std::int32_t modulus) {
    return [modulus, draws = std::vector<std::int32_t>(words_per_block),
            next = words_per_block]() mutable {
        if (next == draws.size()) {
            pseudo_random_fill(draws.data(), draws.size(), modulus);
            next = 0;
        }
        return draws[next++];
    };
}

int write_lcg() {
    pseudo_random_seed(seed);
    auto draw = filled_draws(0);
    return write_words([&draw] { return static_cast<std::uint32_t>(draw()); });
}

int write_lcg256() {
    pseudo_random_seed(seed);
    auto draw = filled_draws(byte_modulus);
    return write_words([&draw] {
        std::uint32_t word = 0;
        for (std::uint32_t shift = 0; shift < bits_per_word; shift += bits_per_byte) {
            word |= static_cast<std::uint32_t>(draw()) << shift;
        }
        return word;
    });
}

int write_minstd() {
    // The engine's 31-bit outputs, taken 16 bits at a time, so that the top bit of a
    // word is not always 0.
    using minstd_words =
        std::independent_bits_engine<std::minstd_rand, bits_per_word, std::uint32_t>;
    minstd_words engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the standard's seed, 1
    return write_words([&engine] { return engine(); });
}

int write_mt19937() {
    std::mt19937 engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the standard's seed, 5489
    return write_words([&engine] { return static_cast<std::uint32_t>(engine()); });
}

} // namespace

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    const std::string_view generator = arguments.size() == 2 ? arguments[1] : "";
    if (generator == "lcg") {
        return write_lcg();
    }
    if (generator == "lcg256") {
        return write_lcg256();
    }
    if (generator == "minstd") {
        return write_minstd();
    }
    if (generator == "mt19937") {
        return write_mt19937();
    }
    static_cast<void>(std::fputs("usage: random_words lcg|lcg256|minstd|mt19937\n", stderr));
    return 2;
}
