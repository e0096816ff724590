// What the explorer page calls in the generator: one call fills an array with a batch
// of draws, so that the page makes no call per draw.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pseudo_random.hpp"

// Seeds the generator with `seed`, then writes `count` draws under `modulus` to
// `draws`, in order.
extern "C" void explorer_draw(std::int32_t seed, std::int32_t modulus, std::int32_t* draws,
                              std::size_t count) {
    pseudo_random_seed(seed);
    pseudo_random_fill(draws, count, modulus);
}
