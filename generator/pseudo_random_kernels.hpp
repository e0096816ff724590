// The fill's kernels, one row for each kind, and the one place that decides which
// kernel a modulus takes: the fill, its scalar paths, the exhaustive check and the
// benchmark all read these rows. Not installed. The bounds are those of
// pseudo_random_internal.hpp, by m = |modulus|.
#ifndef PSEUDO_RANDOM_KERNELS_HPP
#define PSEUDO_RANDOM_KERNELS_HPP

#include <array>
#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"

namespace pseudo_random_internal {

namespace arithmetic_limits = pseudo_random_arithmetic;

// Which magnitudes within a row's range it takes.
enum class taken_moduli : unsigned char { every, powers_of_two, others };

// Whether `row` takes the magnitude `divisor`: within [lowest, highest], and of the kind
// of numbers it takes.
template <typename kernel_row> constexpr bool takes(const kernel_row& row, std::uint32_t divisor) {
    const bool power = divisor != 0 && (divisor & (divisor - 1)) == 0;
    return divisor >= row.lowest && divisor <= row.highest &&
           (row.taken == taken_moduli::every ||
            (row.taken == taken_moduli::powers_of_two) == power);
}

// The scalar paths' steps, each one draw from any state:
// - wrap: modulus 0, the sum itself, on `scalar_lanes` lanes modulo 2^32;
// - zero: modulus 1 or -1, always 0;
// - mask: powers of two, the sum's magnitude masked;
// - large: the others above 2^30, the sum moved once by m where it lies beyond m;
// - reciprocal: the others, the remainder by m's reciprocal.
// Where no step from (-m, m) wraps (m <= affine_highest), the draws after the first are
// affine maps modulo m, stepped in a register, and on `scalar_lanes` lanes where
// their sums stay below 2^32 (m <= lanes_highest).
enum class scalar_kind : unsigned char { wrap, zero, mask, large, reciprocal };
struct scalar_row {
    const char* name;
    std::uint32_t lowest;
    std::uint32_t highest;
    std::uint32_t affine_highest;
    std::uint32_t lanes_highest;
    scalar_kind kind;
    taken_moduli taken;
};
inline constexpr std::array<scalar_row, 5> scalar_rows{{
    {"wrap", 0, 0, 0, 0, scalar_kind::wrap, taken_moduli::every},
    {"zero", 1, 1, 0, 0, scalar_kind::zero, taken_moduli::every},
    {"mask", 2, arithmetic_limits::sign_bit, arithmetic_limits::no_wrap_limit,
     arithmetic_limits::no_wrap_limit, scalar_kind::mask, taken_moduli::powers_of_two},
    {"large", arithmetic_limits::one_subtraction_limit + 1, arithmetic_limits::sign_bit, 0, 0,
     scalar_kind::large, taken_moduli::others},
    {"reciprocal", 3, arithmetic_limits::one_subtraction_limit, arithmetic_limits::no_wrap_limit,
     arithmetic_limits::lane_limit, scalar_kind::reciprocal, taken_moduli::others},
}};

// The scalar step for `divisor`: every magnitude has one.
constexpr const scalar_row& scalar_row_for(std::uint32_t divisor) {
    for (const scalar_row& row : scalar_rows) {
        if (takes(row, divisor)) {
            return row;
        }
    }
    return scalar_rows[0];
}

// Single and double precision are exact only where each operation rounds to its own
// type: not on the x87 unit, which keeps more bits.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
constexpr bool exact_floating_point = true;
#else
constexpr bool exact_floating_point = false;
#endif

// The vector kernels, each a kind of lanes in pseudo_random_lanes_kernels.inc:
// - wrap: modulus 0, lanes of x -> 71x + 19 modulo 2^32, from any state;
// - near: from near_limit up, lanes of the unreduced sums, modulo 2^32;
// - mask: powers of two up to mask_limit, the same lanes masked;
// - residue: the powers of two above, up to 2^30, the same lanes on the draws'
//   residues, and their signs after them by a scan;
// - single_precision: up to single_limit, lanes of single-precision values;
// - stretch: the others above, up to no_wrap_limit, in fills of stretch_fewest_draws
//   draws or more, lanes of 32-bit words that each step one draw at a time through a
//   stretch of the output of their own;
// - double_precision: the others above, up to double_limit, lanes of double-precision
//   values: where the stretch lanes are not taken, and above no_wrap_limit.
// A row gives the bytes of one lane, what a lane holds, whether its map is modulo m
// (else modulo 2^32), whether it needs exact floating point, whether it needs the unit's
// multiply of 32-bit words, which SSE2 lacks, and the fewest draws of a fill that takes
// it. The first row that takes a magnitude and the fill is its kernel.
enum class lane_kind : unsigned char {
    wrap,
    mask,
    single_precision,
    double_precision,
    near,
    residue,
    stretch
};
// What a lane holds: the draw itself, any sign, as an unreduced sum modulo 2^32; |draw|,
// the lanes of each sign apart; or the draw's residue modulo m.
enum class lane_value : unsigned char { sum, magnitude, residue };
struct kernel_row {
    const char* name;
    std::size_t lane_bytes;
    std::uint32_t lowest;
    std::uint32_t highest;
    lane_kind kind;
    taken_moduli taken;
    lane_value holds;
    bool modulo_divisor;
    bool floating_point;
    bool word_products;
    std::size_t fewest_draws;
};
// The stretch lanes start with a few maps in double precision and fill their last block
// with fewer registers: they pay from a few blocks on.
constexpr std::size_t stretch_fewest_draws = 4096;
inline constexpr std::array<kernel_row, 7> kernel_rows{{
    {"wrap", 4, 0, 0, lane_kind::wrap, taken_moduli::every, lane_value::sum, false, false, false,
     0},
    {"near", 4, arithmetic_limits::near_limit, arithmetic_limits::sign_bit, lane_kind::near,
     taken_moduli::every, lane_value::sum, false, false, false, 0},
    {"mask", 4, 2, arithmetic_limits::mask_limit, lane_kind::mask, taken_moduli::powers_of_two,
     lane_value::magnitude, false, false, false, 0},
    {"residue", 4, 2 * arithmetic_limits::mask_limit, arithmetic_limits::one_subtraction_limit,
     lane_kind::residue, taken_moduli::powers_of_two, lane_value::residue, false, false, false, 0},
    {"single_precision", 4, 3, arithmetic_limits::single_limit, lane_kind::single_precision,
     taken_moduli::others, lane_value::magnitude, true, true, false, 0},
    {"stretch", 4, arithmetic_limits::single_limit + 1, arithmetic_limits::no_wrap_limit,
     lane_kind::stretch, taken_moduli::others, lane_value::magnitude, true, true, true,
     stretch_fewest_draws},
    {"double_precision", 8, arithmetic_limits::single_limit + 1, arithmetic_limits::double_limit,
     lane_kind::double_precision, taken_moduli::others, lane_value::magnitude, true, true, false,
     0},
}};

// The vector kernel for `divisor` in a fill of `draws` draws, on a unit that has a
// multiply of words or not, or none.
constexpr const kernel_row* kernel_row_for(std::uint32_t divisor, std::size_t draws,
                                           bool word_products) {
    for (const kernel_row& row : kernel_rows) {
        if (takes(row, divisor) && (exact_floating_point || !row.floating_point) &&
            (word_products || !row.word_products) && draws >= row.fewest_draws) {
            return &row;
        }
    }
    return nullptr;
}

// The row of a kind.
constexpr const kernel_row& kernel_row_of(lane_kind kind) {
    for (const kernel_row& row : kernel_rows) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kernel_rows[0];
}

} // namespace pseudo_random_internal

#endif
