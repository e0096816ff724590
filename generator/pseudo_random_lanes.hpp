// The fill's vector lanes, as the fill and its exhaustive check call them; not
// installed. Each vector unit's file builds the same kernels
// (pseudo_random_lanes_kernels.inc) for its own width.
#ifndef PSEUDO_RANDOM_LANES_HPP
#define PSEUDO_RANDOM_LANES_HPP

#include <array>
#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"

namespace pseudo_random_internal {

// The registers of a kernel's lanes; the words of the widest register, AVX-512's; and
// the draws of one stretch of the stretch lanes.
constexpr std::size_t lane_registers = 8;
constexpr std::size_t widest_vector_bytes = 64;
constexpr std::size_t most_register_lanes = widest_vector_bytes / sizeof(std::uint32_t);
constexpr std::size_t stretch_draws = 32;

// What a kernel needs: the maps of one register's width of draws (`short_*`) and of
// a block of 8 registers (`long_*`), both x -> factor * x + addend modulo m (2^32 for
// wrap, mask and near), for the lanes' sign; and the magnitudes that a lane may hold
// while its next step stays the map, [lowest, highest]. The stretch lanes' short map is
// one draw, their long map the jump from a stretch's end to the start of the same
// lane's next one, and they start from one draw through the maps of j stretches to
// lane j of the first register (`lane_*`) and of r registers' stretches from there to
// register r (`register_*`).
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
    std::array<std::uint32_t, most_register_lanes> lane_factor;
    std::array<std::uint32_t, most_register_lanes> lane_addend;
    std::array<std::uint32_t, lane_registers> register_factor;
    std::array<std::uint32_t, lane_registers> register_addend;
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

// One vector unit's lanes: its width in bytes, whether it multiplies 32-bit words, and
// its kernels. Each unit's file defines its own `unit`; avx2 and avx512 are built on
// x86-64 alone.
struct lane_unit {
    std::size_t vector_bytes;
    bool word_products;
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

// A vector unit that this build has: its name, its kernels, and the instruction-set
// features that its file is built for, all of which the processor must have.
struct vector_unit_row {
    vector_unit unit;
    const char* name;
    const lane_unit* kernels;
    const char* const* features;
    std::size_t feature_count;
};
// The units of this build, from the narrowest, `count` of them.
const vector_unit_row* built_units(std::size_t& count);

// Whether the processor has the instruction-set feature named (as GCC names it).
using feature_test = bool(const char* feature, const void* context);
// The widest of the built units whose every feature `has` reports, base at least:
// the fill's choice, as a function of the processor's features alone.
vector_unit widest_unit(feature_test* has, const void* context);

// The kernel and its constants for `divisor` on `unit`, in a fill of `draws` draws, for
// lanes of the given sign; false where no kernel applies.
bool lane_constants_for(vector_unit unit, std::uint32_t divisor, std::size_t draws, bool negative,
                        lane_constants& constants);

// The lanes of one register of `vector_bytes` for a kind. Each branch divides by its
// own constant: by the chosen size, GCC emits a 64-bit division, which costs a short
// fill more than its draws.
constexpr std::size_t register_lanes(lane_kind kind, std::size_t vector_bytes) {
    return kernel_row_of(kind).lane_bytes == sizeof(double) ? vector_bytes / sizeof(double)
                                                            : vector_bytes / sizeof(float);
}

// The draws that a kind's short or long map makes on `vector_bytes`: a register's width
// and a block's, or for the stretch lanes one draw and the jump over the other lanes'
// stretches, all but one of a block's.
constexpr std::size_t map_draws(lane_kind kind, std::size_t vector_bytes, bool short_map) {
    const std::size_t width = register_lanes(kind, vector_bytes);
    if (kind == lane_kind::stretch) {
        return short_map ? 1 : (lane_registers * width - 1) * stretch_draws;
    }
    return short_map ? width : width * lane_registers;
}

} // namespace pseudo_random_internal

#endif
