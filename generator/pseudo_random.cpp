#include "pseudo_random.hpp"

#include "pseudo_random_internal.hpp"

namespace {

std::int32_t pseudo_random_state = 0;

} // namespace

void pseudo_random_seed(std::int32_t seed) { pseudo_random_state = seed; }

std::int32_t pseudo_random_next(std::int32_t modulus) {
    // Signed overflow is undefined, so multiply and add in unsigned 32-bit arithmetic,
    // which wraps modulo 2^32; the conversion back to signed is modular as well.
    const std::uint32_t wrapped = static_cast<std::uint32_t>(pseudo_random_multiplier) *
                                      static_cast<std::uint32_t>(pseudo_random_state) +
                                  static_cast<std::uint32_t>(pseudo_random_increment);
    const auto sum = static_cast<std::int32_t>(wrapped);
    // % truncates toward zero, so the remainder keeps the sign of the sum. The two
    // divisions that would trap are answered directly: by 0 the sum stays unreduced,
    // and by -1 the remainder is 0 (INT32_MIN % -1 overflows).
    if (modulus == 0) {
        pseudo_random_state = sum;
    } else if (modulus == -1) {
        pseudo_random_state = 0;
    } else {
        pseudo_random_state = sum % modulus;
    }
    return pseudo_random_state;
}

void pseudo_random_fill(std::int32_t* out, std::size_t count, std::int32_t modulus) {
    pseudo_random_state = pseudo_random_fill_from(pseudo_random_state, out, count, modulus);
}
