// Writes draws of the native generator, one a line, for the browser tests to compare
// with the page's:
//   native_draws SEED MODULUS COUNT
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "pseudo_random.hpp"

namespace {

constexpr const char* program_name = "native_draws";

// Reads all of `text` as a decimal integer; false if it is not one or out of range.
template <typename Integer> bool read_integer(std::string_view text, Integer& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

} // namespace

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    std::int32_t seed = 0;
    std::int32_t modulus = 0;
    std::uint32_t count = 0;
    if (arguments.size() != 4 || !read_integer(arguments[1], seed) ||
        !read_integer(arguments[2], modulus) || !read_integer(arguments[3], count)) {
        static_cast<void>(std::fprintf(stderr, "usage: %s SEED MODULUS COUNT\n", program_name));
        return 2;
    }
    pseudo_random_seed(seed);
    for (std::uint32_t draw = 0; draw < count; ++draw) {
        std::printf("%" PRId32 "\n", pseudo_random_next(modulus));
    }
    // The system's reason is known only when the flush itself failed.
    const bool flush_failed = std::fflush(stdout) != 0;
    const int reason = flush_failed ? errno : 0;
    if (!flush_failed && std::ferror(stdout) == 0) {
        return 0;
    }
    if (reason != 0) {
        static_cast<void>(
            std::fprintf(stderr, "%s: write error: %s\n", program_name, std::strerror(reason)));
    } else {
        static_cast<void>(std::fprintf(stderr, "%s: write error\n", program_name));
    }
    return 1;
}
