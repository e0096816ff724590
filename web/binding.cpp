// What the explorer page calls in the generator: one call fills an array with a batch
// of draws, so that the page makes no call per draw, and one makes a single step for
// the page's table of the first draws.
#include <cstddef>
#include <cstdint>

#include "pseudo_random.hpp"

// Seeds the generator with `seed`, then writes `count` draws under `modulus` to
// `draws`, in order.
extern "C" void explorer_draw(std::int32_t seed, std::int32_t modulus, std::int32_t* draws,
                              std::size_t count) {
    pseudo_random_seed(seed);
    pseudo_random_fill(draws, count, modulus);
}

// The draw that follows the state `state` under `modulus`: seeds the generator with
// `state` and draws once. Under the modulus 0 it is 71 * state + 19 wrapped to 32 bits.
extern "C" std::int32_t explorer_next(std::int32_t state, std::int32_t modulus) {
    pseudo_random_seed(state);
    return pseudo_random_next(modulus);
}
