// A minimal linear congruential generator with one process-wide state.
//
// Each draw computes state = (71 * state + 19) reduced by the modulus the caller
// passes, and returns the new state. The state is not locked: call these from one
// thread only.
#ifndef PSEUDO_RANDOM_HPP
#define PSEUDO_RANDOM_HPP

#include <cstddef>
#include <cstdint>

// Sets the generator's state to `seed`. Any value is accepted, 0 and negative
// ones included. Before any seed the state is 0.
void pseudo_random_seed(std::int32_t seed);

// Advances the state by one step and returns the new state: the sum 71 * state + 19,
// wrapped to 32 bits, then reduced by `modulus` with a remainder that truncates
// toward zero, so a negative sum gives a negative (or zero) result. A `modulus`
// of 0 leaves the wrapped sum unreduced; a `modulus` of -1 always gives 0.
std::int32_t pseudo_random_next(std::int32_t modulus);

// Writes to `out` what `count` calls of pseudo_random_next(modulus) would return, in
// order, and leaves the state where they would.
void pseudo_random_fill(std::int32_t* out, std::size_t count, std::int32_t modulus);

#endif
