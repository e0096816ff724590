/* A minimal linear congruential generator with one process-wide state, for C99 and
   C++ callers alike: the functions have C linkage, so one set of symbols serves both.

   Each draw computes state = (71 * state + 19) reduced by the modulus the caller
   passes, and returns the new state. The state is not locked: call these from one
   thread only. A signal handler may call them too: the draws of a fill that it
   interrupts stay one chain under that fill's modulus, and the state afterwards is
   that of whichever call ended last. The draws are the same whatever the caller's
   floating-point rounding mode, and in a library built with -ffast-math. */
#ifndef PSEUDO_RANDOM_H
#define PSEUDO_RANDOM_H

/* The C headers, in C++ too, since this header serves both languages. */
#include <stddef.h> /* NOLINT(modernize-deprecated-headers) */
#include <stdint.h> /* NOLINT(modernize-deprecated-headers) */

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the generator's state to `seed`. Any value is accepted, 0 and negative ones
   included. Before any seed the state is 0. */
void pseudo_random_seed(int32_t seed);

/* Advances the state by one step and returns the new state: the sum 71 * state + 19,
   wrapped to 32 bits, then reduced by `modulus` with a remainder that truncates
   toward zero, so a negative sum gives a negative (or zero) result. A `modulus` of 0
   leaves the wrapped sum unreduced; a `modulus` of -1 always gives 0. */
int32_t pseudo_random_next(int32_t modulus);

/* Writes to `out` what `count` calls of pseudo_random_next(modulus) would return, in
   order, and leaves the state where they would. `out` must hold `count` values, and
   may be NULL only when `count` is 0; nothing past out[count - 1] is written. */
void pseudo_random_fill(int32_t* out, size_t count, int32_t modulus);

#ifdef __cplusplus
}
#endif

#endif
