// Demonstration run: seeds the generator with a fixed value and writes two draws.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "pseudo_random.hpp"

namespace {

constexpr const char* program_name = "pseudo_random_demo";
constexpr std::int32_t seed = 122;
constexpr std::int32_t modulus = 256;

// Flushes standard output. Returns true when every write to it succeeded; otherwise
// says so on standard error, with the system's reason where it is known.
bool flush_standard_output() {
    const bool flush_failed = std::fflush(stdout) != 0;
    // The system's reason is known only when the flush itself failed; an earlier
    // failed write leaves just the stream's error indicator behind.
    const int reason = flush_failed ? errno : 0;
    if (!flush_failed && std::ferror(stdout) == 0) {
        return true;
    }
    // Should standard error fail as well, nothing is left to report that to.
    if (reason != 0) {
        static_cast<void>(
            std::fprintf(stderr, "%s: write error: %s\n", program_name, std::strerror(reason)));
    } else {
        static_cast<void>(std::fprintf(stderr, "%s: write error\n", program_name));
    }
    return false;
}

} // namespace

int main() {
    // The banner is written as a format string, so it must hold no percent sign.
    std::printf("Pseudo random number generator , "
                "(c) 2026 the pseudo_random_demo authors <authors@example.org>\n\n");
    pseudo_random_seed(seed);
    std::printf("PseudoRandom number: %" PRId32 "\n", pseudo_random_next(modulus));
    std::printf("PseudoRandom number: %" PRId32 "\n", pseudo_random_next(modulus));
    return flush_standard_output() ? 0 : 1;
}
