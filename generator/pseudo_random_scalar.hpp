// The fill's scalar paths, and what the vector paths share with them; not installed.
#ifndef PSEUDO_RANDOM_SCALAR_HPP
#define PSEUDO_RANDOM_SCALAR_HPP

#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"

namespace pseudo_random_internal {

// 2^32, the period of the maps on words.
constexpr std::uint64_t word_period = std::uint64_t{1} << pseudo_random_arithmetic::half_bits;

// `out` is the caller's array of `count` draws; every index stays below `count`.
inline void put(std::int32_t* out, std::size_t index, std::int32_t value) {
    out[index] = value; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

// The factor and addend of `steps` steps of x -> 71x + addend modulo `period`, for
// addend <= 2^32. Each is reduced only before a step that could take it past 64 bits
// (71 * 2^56 + 2^32 < 2^64), so that the few steps of a short fill cost two divisions.
inline void compose(std::uint64_t period, std::uint64_t addend, std::size_t steps,
                    std::uint32_t& factor_out, std::uint32_t& addend_out) {
    constexpr std::uint64_t reduce_from = std::uint64_t{1} << 56U;
    std::uint64_t factor = 1;
    std::uint64_t sum = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        factor = (factor < reduce_from ? factor : factor % period) *
                 pseudo_random_arithmetic::multiplier;
        sum = (sum < reduce_from ? sum : sum % period) * pseudo_random_arithmetic::multiplier +
              addend;
    }
    factor_out = static_cast<std::uint32_t>(factor % period);
    addend_out = static_cast<std::uint32_t>(sum % period);
}

// Writes out[0, count) as `count` draws from `state` under `modulus` do, on the scalar
// paths alone, and returns the last.
std::int32_t fill_scalar(std::int32_t state, std::int32_t* out, std::size_t count,
                         std::int32_t modulus);

// One draw from any state under `divisor`, by the scalar step of its row.
inline std::int32_t any_step(scalar_kind kind, std::int32_t state, std::uint32_t divisor,
                             std::uint64_t reciprocal) {
    using namespace pseudo_random_arithmetic;
    switch (kind) {
    case scalar_kind::wrap:
        return to_signed(wrapped_sum(state));
    case scalar_kind::zero:
        return 0;
    case scalar_kind::mask:
        return mask_step(state, divisor - 1);
    case scalar_kind::large:
        return large_step(state, divisor);
    case scalar_kind::reciprocal:
        break;
    }
    return reciprocal_step(state, reciprocal, divisor);
}

} // namespace pseudo_random_internal

#endif
