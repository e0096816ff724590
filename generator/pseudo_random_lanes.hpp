// The fill's vector lanes, as the fill and its exhaustive check call them; not
// installed. Each vector unit's file builds the same kernels
// (pseudo_random_lanes_kernels.hpp) for its own width.
#ifndef PSEUDO_RANDOM_LANES_HPP
#define PSEUDO_RANDOM_LANES_HPP

#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"

namespace pseudo_random_internal {

// The kernels, by m = |modulus| (the bounds are in pseudo_random_internal.hpp):
// - wrap: modulus 0, lanes of x -> 71x + 19 modulo 2^32, from any state;
// - mask: powers of two up to mask_limit, the same lanes masked;
// - residue: the powers of two above, up to 2^30, the same lanes on the draws'
//   residues, and their signs after them by a scan;
// - single: up to single_limit, lanes of single-precision values;
// - twin: up to double_limit, lanes of double-precision values;
// - near: from near_limit up, lanes of the unreduced sums, modulo 2^32.
// Under mask, single and twin a lane holds |state|, all of one sign, below m; under
// residue, state mod m.
enum class lane_kind : unsigned char { wrap, mask, single, twin, near, residue };

// What a kernel needs: the maps of one register's width of draws (`short_*`) and of
// a block of 8 registers (`long_*`), both x -> factor * x + addend modulo m (2^32 for
// wrap, mask and near), for the lanes' sign; and the magnitudes that a lane may hold
// while its next step stays the map, [lowest, highest].
struct lane_constants {
    lane_kind kind;
    bool negative;
    std::uint32_t divisor;
    std::uint32_t short_factor;
    std::uint32_t short_addend;
    std::uint32_t long_factor;
    std::uint32_t long_addend;
    std::uint32_t lowest;
    std::uint32_t highest;
};

// The draws out[0, done) are known, done being one register's width and count at least
// two blocks; writes draws from out[done] on through the lanes, as far as their checks
// allow, and returns the index it reached (done if the lanes could not start).
using lane_fill = std::size_t(const lane_constants& constants, std::int32_t* out, std::size_t count,
                              std::size_t done);

// For the exhaustive check: applies one step of the lanes (the register's map if
// `short_map`, else the block's) to each of the `count` states in `given`, a multiple of
// the register's width, all of the lanes' sign, and writes the states it gives.
using lane_step = void(const lane_constants& constants, bool short_map, const std::int32_t* given,
                       std::int32_t* out, std::size_t count);

// For the exhaustive check: the draws of the residue kernel from its residues in
// out[begin, end), out[begin - 1] being a draw.
using lane_settle = void(const lane_constants& constants, std::int32_t* out, std::size_t begin,
                         std::size_t end);

// One vector unit's lanes: its width in bytes and its kernels. Each unit's file
// defines its own `unit`; avx2 and avx512 are built on x86-64 alone.
struct lane_unit {
    std::size_t vector_bytes;
    lane_fill* fill;
    lane_step* step;
    lane_settle* settle;
};
namespace base_lanes {
extern const lane_unit unit;
}
namespace avx2_lanes {
extern const lane_unit unit;
}
namespace avx512_lanes {
extern const lane_unit unit;
}
// The lanes of `unit`; those of base where `unit` is not built here.
const lane_unit& lanes_of(vector_unit unit);

// The kernel and its constants for `divisor` on `unit`, for lanes of the given sign;
// false where no kernel applies.
bool lane_constants_for(vector_unit unit, std::uint32_t divisor, bool negative,
                        lane_constants& constants);

// The lanes of one register of `vector_bytes` and of one block of 8 registers for a
// kind. Each branch divides by its own constant: by the chosen size, GCC emits a
// 64-bit division, which costs a short fill more than its draws.
constexpr std::size_t lane_registers = 8;
constexpr std::size_t register_lanes(lane_kind kind, std::size_t vector_bytes) {
    return kind == lane_kind::twin ? vector_bytes / sizeof(double) : vector_bytes / sizeof(float);
}

} // namespace pseudo_random_internal

#endif
