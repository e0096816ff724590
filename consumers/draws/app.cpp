// Draws two numbers from the seed 122 under the modulus 1000 and prints them, one
// per line.
#include <cinttypes>
#include <cstdio>

#include <pseudo_random.hpp>

// The consumer asks for C++11; a library that asked for more would raise the
// standard it is compiled with, unseen.
static_assert(__cplusplus == 201103L, "the consumer must build as C++11");

int main() {
    pseudo_random_seed(122);
    const std::int32_t first = pseudo_random_next(1000);
    const std::int32_t second = pseudo_random_next(1000);
    std::printf("%" PRId32 "\n%" PRId32 "\n", first, second);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
