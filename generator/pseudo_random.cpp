#include "pseudo_random.hpp"

#include "pseudo_random_internal.hpp"

namespace {

std::int32_t pseudo_random_state = 0;

// The draw that follows `state` under `modulus`.
std::int32_t next_state(std::int32_t state, std::int32_t modulus) {
    // wrapped_sum multiplies and adds in unsigned 32-bit arithmetic, which wraps
    // modulo 2^32, since signed overflow is undefined; the conversion back to signed is
    // modular as well.
    const auto sum =
        pseudo_random_arithmetic::to_signed(pseudo_random_arithmetic::wrapped_sum(state));
    // % truncates toward zero, so the remainder keeps the sign of the sum. The two
    // divisions that would trap are answered directly: by 0 the sum stays unreduced,
    // and by -1 the remainder is 0 (INT32_MIN % -1 overflows).
    if (modulus == 0) {
        return sum;
    }
    if (modulus == -1) {
        return 0;
    }
    return sum % modulus;
}

} // namespace

void pseudo_random_seed(std::int32_t seed) { pseudo_random_state = seed; }

std::int32_t pseudo_random_next(std::int32_t modulus) {
    pseudo_random_state = next_state(pseudo_random_state, modulus);
    return pseudo_random_state;
}

void pseudo_random_fill(std::int32_t* out, std::size_t count, std::int32_t modulus) {
    // The fill would take up to `scalar_lanes` draws in sequence anyway, after a set-up that
    // costs more than they do (a 64-bit division for the reciprocal among it).
    // Each draw follows the fill's own last one, and is also stored as the state, as
    // pseudo_random_next stores it: what runs between the draws, a signal handler that
    // draws among it, cannot break the fill's chain.
    if (count <= pseudo_random_arithmetic::scalar_lanes) {
        std::int32_t state = pseudo_random_state;
        for (std::size_t index = 0; index < count; ++index) {
            state = next_state(state, modulus);
            pseudo_random_state = state;
            out[index] = state; // NOLINT(*-pointer-arithmetic): index < count
        }
        return;
    }
    pseudo_random_state = pseudo_random_internal::fill_from(
        pseudo_random_state, out, count, modulus, pseudo_random_internal::fastest_vector_unit());
}
