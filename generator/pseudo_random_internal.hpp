// What the generator's source files and its exhaustive check share; not installed.
//
// The arithmetic of pseudo_random_fill, under m = |modulus| (a remainder that takes
// the dividend's sign does not depend on the divisor's), and why it is exact:
// - y mod m, for 32-bit y and m >= 2 and R = ceil(2^64 / m), is (R * y mod 2^64) * m
//   divided by 2^64 and rounded down: Lemire, Kaser and Kurz's remainder by direct
//   computation, exact for every 32-bit y and m. As R * (a * x + c) = (R * a) * x + R * c modulo
//   2^64, the reciprocal folds into the constants of an affine map.
// - Where m is a power of two, y mod m is y & (m - 1), also after the multiply and add
//   have wrapped modulo 2^32, which m divides.
#ifndef PSEUDO_RANDOM_INTERNAL_HPP
#define PSEUDO_RANDOM_INTERNAL_HPP

#include <cstddef>
#include <cstdint>

constexpr std::int32_t pseudo_random_multiplier = 71;
constexpr std::int32_t pseudo_random_increment = 19;

// The fill's own entry points, internal to the library.
namespace pseudo_random_internal {

// The vector units that the fill's lanes may run on: `none` keeps every draw on the
// scalar paths; `base` is the build's own vector unit (SSE2 on x86-64, NEON on arm64,
// SIMD128 in WebAssembly, scalar code where the compiler has none); `avx2` and
// `avx512`, on x86-64 only, are chosen at run time where the processor has every
// feature that generator/CMakeLists.txt lists for them (pseudo_random_units.cpp).
enum class vector_unit : unsigned char { none, base, avx2, avx512 };

// Whether this build and this processor can run `unit`.
bool runs_on_this_machine(vector_unit unit);

// The unit that the fill takes: the widest one that runs here.
vector_unit fastest_vector_unit();

// Writes to `out` the `count` draws under `modulus` that follow `state`, as
// pseudo_random_fill does, with the lanes on `unit`, and returns the state they leave.
std::int32_t fill_from(std::int32_t state, std::int32_t* out, std::size_t count,
                       std::int32_t modulus, vector_unit unit);

// Whether this thread keeps the setup of `unit`'s lanes under `divisor` from an earlier
// fill, for the tests.
bool has_cached_setup(vector_unit unit, std::uint32_t divisor);

} // namespace pseudo_random_internal

namespace pseudo_random_arithmetic {

constexpr auto multiplier = static_cast<std::uint32_t>(pseudo_random_multiplier);
constexpr auto increment = static_cast<std::uint32_t>(pseudo_random_increment);
constexpr unsigned half_bits = 32;
constexpr std::uint32_t sign_bit = 1U << (half_bits - 1);

// The bounds of the fill's ways, by m = |modulus|:
// - the largest m for which 71 * (m - 1) + 19 stays below 2^31, so that no step from
//   (-m, m) wraps, and the largest magnitude whose step never wraps, whatever m;
constexpr std::uint32_t no_wrap_limit = 30246249;
constexpr std::uint32_t clean_limit = no_wrap_limit - 1;
static_assert(std::uint64_t{multiplier} * clean_limit + increment < sign_bit &&
                  std::uint64_t{multiplier} * no_wrap_limit + increment >= sign_bit,
              "no_wrap_limit is the last modulus whose steps cannot wrap");
// - the largest m for which factor * value + addend, all three below m, stays below 2^32,
//   as the scalar lanes' reciprocal needs, and the number of those lanes;
constexpr std::uint32_t lane_limit = 65536;
constexpr std::size_t scalar_lanes = 8;
// - above this m, one subtraction reduces any sum;
constexpr std::uint32_t one_subtraction_limit = 1U << 30U;
// - the vector lanes: single precision up to single_limit, where m * (m - 1) < 2^24;
//   double precision up to double_limit, where m * m <= 2^50; a mask for powers of two
//   up to mask_limit, which cannot wrap from (-m, m); and the unreduced sums from
//   near_limit up, where a sum is reduced at most once in 2^15 draws.
constexpr std::uint32_t single_limit = 4095;
constexpr std::uint32_t double_limit = (1U << 25U) - 1;
constexpr std::uint32_t mask_limit = 1U << 24U;
constexpr std::uint32_t near_limit = (1U << 31U) - (1U << 16U);
constexpr unsigned single_exact_bits = 24;
constexpr unsigned double_product_bits = 50;
static_assert(std::uint64_t{single_limit} * (single_limit - 1) < (1U << single_exact_bits) &&
                  std::uint64_t{double_limit} * double_limit <=
                      (std::uint64_t{1} << double_product_bits),
              "the lanes' products are exact in their precision");

// |value|, 2^31 for INT32_MIN.
inline std::uint32_t magnitude(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0U - bits : bits;
}

// The 32 bits as a signed value (modular, as the generator's conversions are).
inline std::int32_t to_signed(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// The step's sum 71 * state + 19, wrapped modulo 2^32.
inline std::uint32_t wrapped_sum(std::int32_t state) {
    return multiplier * static_cast<std::uint32_t>(state) + increment;
}

// floor(fraction * divisor / 2^64). WebAssembly has no 64 x 64 -> 128-bit multiply,
// so there, as where no 128-bit type exists, two 64-bit products make it.
inline std::uint32_t high_product(std::uint64_t fraction, std::uint32_t divisor) {
#if defined(__SIZEOF_INT128__) && !defined(__EMSCRIPTEN__)
    return static_cast<std::uint32_t>((static_cast<__uint128_t>(fraction) * divisor) >>
                                      (2 * half_bits));
#else
    constexpr std::uint64_t low_half = 0xffffffffU;
    const std::uint64_t low = (fraction & low_half) * divisor;
    return static_cast<std::uint32_t>(((fraction >> half_bits) * divisor + (low >> half_bits)) >>
                                      half_bits);
#endif
}

// R = ceil(2^64 / divisor), for 2 <= divisor < 2^32; 0, which no step uses, for the
// divisors 0 and 1.
inline std::uint64_t reciprocal_of(std::uint32_t divisor) {
    return divisor > 1 ? UINT64_MAX / divisor + 1 : 0;
}

// value -> (factor * value + addend) & mask, in arithmetic modulo 2^32.
struct mask_map {
    std::uint32_t factor;
    std::uint32_t addend;
    std::uint32_t mask;
};
inline std::uint32_t apply(const mask_map& map, std::uint32_t value) {
    return (map.factor * value + map.addend) & map.mask;
}

// value -> (factor * value + addend) mod divisor through the folded reciprocal, exact
// while factor * value + addend < 2^32.
struct reciprocal_map {
    std::uint64_t scaled_factor;
    std::uint64_t scaled_addend;
    std::uint32_t divisor;
};
inline std::uint32_t apply(const reciprocal_map& map, std::uint32_t value) {
    return high_product(map.scaled_factor * value + map.scaled_addend, map.divisor);
}

// The maps value -> factor * value + addend, the addend taken modulo 2^64 so that it
// may stand for a negative one.
inline mask_map make_map(std::uint32_t factor, std::uint64_t addend, std::uint32_t mask) {
    return mask_map{factor, static_cast<std::uint32_t>(addend), mask};
}
inline reciprocal_map make_map(std::uint32_t factor, std::uint64_t addend, std::uint64_t reciprocal,
                               std::uint32_t divisor) {
    return reciprocal_map{reciprocal * factor, reciprocal * addend, divisor};
}

// One draw from any state under a power of two, mask + 1: the sum's magnitude masked,
// with the sum's sign.
inline std::int32_t mask_step(std::int32_t state, std::uint32_t mask) {
    const std::uint32_t sum = wrapped_sum(state);
    // All ones for a negative sum, else 0: x ^ sign - sign is then |x|, or x again.
    const std::uint32_t sign = 0U - (sum >> (half_bits - 1));
    const std::uint32_t remainder = ((sum ^ sign) - sign) & mask;
    return to_signed((remainder ^ sign) - sign);
}

// One draw from any state under a divisor m >= 3 that is no power of two, with
// R = reciprocal_of(m). For a sum -b < 0, R * -b modulo 2^64 is 2^64 - f, where
// f = R * b mod 2^64. Now f * m = b * (R * m - 2^64) modulo 2^64, strictly between 0
// and 2^64 as m is no power of two, so the high product of 2^64 - f with m is
// m - 1 - (b mod m): the remainder is that product less m - 1, with no |sum| taken.
inline std::int32_t reciprocal_step(std::int32_t state, std::uint64_t reciprocal,
                                    std::uint32_t divisor) {
    const std::uint32_t sum = wrapped_sum(state);
    const auto extended = static_cast<std::uint64_t>(std::int64_t{to_signed(sum)});
    const std::uint32_t complement = (divisor - 1) & (0U - (sum >> (half_bits - 1)));
    return to_signed(high_product(reciprocal * extended, divisor) - complement);
}

// One draw from any state under a divisor above 2^30 that is no power of two:
// |sum| <= 2^31 < 2 * divisor, so the remainder is the sum itself, or the sum moved
// by the divisor towards 0 when |sum| >= divisor.
inline std::int32_t large_step(std::int32_t state, std::uint32_t divisor) {
    const std::uint32_t sum = wrapped_sum(state);
    const std::int32_t value = to_signed(sum);
    if (value >= to_signed(divisor)) {
        return to_signed(sum - divisor);
    }
    return value <= to_signed(0U - divisor) ? to_signed(sum + divisor) : value;
}

} // namespace pseudo_random_arithmetic

#endif
