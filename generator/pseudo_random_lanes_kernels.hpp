// The fill's vector kernels, written once with the compiler's vector extensions and
// built by each vector unit's file for its width: that file defines
// PSEUDO_RANDOM_LANES_NAMESPACE, a namespace of its own so that no two widths share
// a symbol, and PSEUDO_RANDOM_VECTOR_BYTES; the namespace's `unit` is what the fill
// calls. Not installed.
//
// A kernel keeps 8 registers of lanes. The fill writes the first register's draws in
// sequence; the other registers follow by the map of one register's width of draws,
// and then each block of 8 registers by the map of a block of draws: the draw at
// `index` is that map applied to the draw one block before it.
//
// Why the lanes give the draws: while a lane's value v and the values after it lie
// where the step is an affine map g modulo m (2^32 for the modulus 0), k draws are
// g^k, itself affine modulo m with constants below m (pseudo_random_fill.cpp computes
// them). Each kernel checks every value it makes: where a value leaves the range in
// which the step is g, the kernel stops before writing its block, and the fill goes
// on in sequence. In index order, a value made from the value k draws before it
// through k steps that were all g is the draw itself, so each value that passes is.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pseudo_random_lanes.hpp"
#include "pseudo_random_sign_scan.hpp"

#if !defined(PSEUDO_RANDOM_LANES_NAMESPACE) || !defined(PSEUDO_RANDOM_VECTOR_BYTES)
#error "define PSEUDO_RANDOM_LANES_NAMESPACE and PSEUDO_RANDOM_VECTOR_BYTES first"
#endif

// At 32 bytes and wider, the loops over a block's registers are unrolled, so that
// the lanes stay in registers; left to itself, GCC copies them through the stack
// there, which halved the fill at modulus 0 on AVX2. The 16-byte baseline, with fewer
// registers to hold them, runs faster as the compiler leaves it.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#if PSEUDO_RANDOM_VECTOR_BYTES >= 32
#define PSEUDO_RANDOM_UNROLL_REGISTERS _Pragma("GCC unroll 8")
#else
#define PSEUDO_RANDOM_UNROLL_REGISTERS
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

// The maps are plain sets of constants that the kernels read; the kernels index the
// caller's array below its count, as each loop's bound shows.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes,cppcoreguidelines-pro-bounds-pointer-arithmetic)
namespace pseudo_random_internal::PSEUDO_RANDOM_LANES_NAMESPACE {

constexpr std::size_t vector_bytes = PSEUDO_RANDOM_VECTOR_BYTES;
using words = std::uint32_t __attribute__((vector_size(vector_bytes)));
using signed_words = std::int32_t __attribute__((vector_size(vector_bytes)));
using singles = float __attribute__((vector_size(vector_bytes)));
using doubles = double __attribute__((vector_size(vector_bytes)));
using half_signed_words = std::int32_t __attribute__((vector_size(vector_bytes / 2)));

constexpr std::uint32_t multiplier = 71;
constexpr std::uint32_t increment = 19;
// 1.5 * 2^23 and 1.5 * 2^52: added to a value of magnitude below 2^22 (2^51), the sum
// lies in [2^23, 2^24) ([2^52, 2^53)), where the spacing is 1, so the addition rounds
// the value to the nearest integer, and subtracting again is exact.
constexpr float single_rounding = 12582912.0F;
constexpr double double_rounding = 6755399441055744.0;

// Whether any bit of a comparison's result is set: its 64-bit words ORed together,
// which the compiler folds in the vector registers, rather than a test of each element
// in turn.
template <typename mask_vector> bool any_set(const mask_vector& mask) {
    constexpr std::size_t count = sizeof mask / sizeof(std::uint64_t);
    std::uint64_t words[count]; // NOLINT(*-avoid-c-arrays): the register's words
    std::memcpy(&words, &mask, sizeof mask);
    std::uint64_t bits = 0;
    for (const std::uint64_t word : words) {
        bits |= word;
    }
    return bits != 0;
}

// What the maps on 32-bit words share: the jump constants of one register's lanes
// (short) and of a whole block's (long), the divisor, and the affine step modulo 2^32.
struct word_jumps {
    using vector = words;
    static constexpr std::size_t width = vector_bytes / sizeof(std::uint32_t);
    vector short_factor;
    vector short_addend;
    vector long_factor;
    vector long_addend;
    std::uint32_t divisor;

    explicit word_jumps(const lane_constants& constants)
        : short_factor(vector{} + constants.short_factor),
          short_addend(vector{} + constants.short_addend),
          long_factor(vector{} + constants.long_factor),
          long_addend(vector{} + constants.long_addend), divisor(constants.divisor) {}

    static vector load(const std::int32_t* draws) {
        vector values;
        std::memcpy(&values, draws, sizeof values);
        return values;
    }
    static void store(std::int32_t* draws, const vector& values) {
        std::memcpy(draws, &values, sizeof values);
    }
    [[nodiscard]] vector jump(const vector& values, bool short_map) const {
        return short_map ? short_factor * values + short_addend
                         : long_factor * values + long_addend;
    }
};

// Modulus 0, and from near_limit up. Under 0 the step is g(x) = 71x + 19 modulo 2^32
// from every state. From near_limit up, the step is g wherever |g(x)| < m, as the
// remainder of such a sum is the sum; the lanes hold the unreduced sums, and a value
// passes where |value| < m, so that the step that made it was g. Lanes start where
// the steps from the first register's draws, all but its last, were g: the step from
// the last makes the next register's first value, which is checked.
template <bool near> struct word_map : word_jumps {
    signed_words highest;
    signed_words lowest;

    explicit word_map(const lane_constants& constants)
        : word_jumps(constants),
          highest(signed_words{} + static_cast<std::int32_t>(constants.divisor - 1)),
          lowest(signed_words{} + static_cast<std::int32_t>(1U - constants.divisor)) {}

    [[nodiscard]] bool enters(const std::int32_t* draws) const {
        if (!near) {
            return true;
        }
        for (std::size_t lane = 0; lane + 1 < width; ++lane) {
            std::int32_t draw = 0;
            std::memcpy(&draw, draws + lane, sizeof draw);
            const auto sum = static_cast<std::int32_t>(
                multiplier * static_cast<std::uint32_t>(draw) + increment);
            const std::int64_t magnitude = sum < 0 ? -std::int64_t{sum} : sum;
            if (magnitude >= divisor) {
                return false;
            }
        }
        return true;
    }
    [[nodiscard]] vector advance(const vector& values, bool short_map) const {
        return jump(values, short_map);
    }
    [[nodiscard]] bool passes(const vector* block) const {
        if (!near) {
            return true;
        }
        signed_words outside{};
        for (std::size_t index = 0; index < lane_registers; ++index) {
            const auto values = __builtin_bit_cast(signed_words, block[index]);
            outside |= (values > highest) | (values < lowest);
        }
        return !any_set(outside);
    }
};

// Powers of two m up to mask_limit: from (-m, m) no step wraps, so a state x >= 0
// steps to (71x + 19) mod m, and a state -t < 0 to -((71t - 19) mod m) until t is 0;
// as m divides 2^32, each is the affine map modulo 2^32, masked. Under the negative
// map a value passes while t >= 1.
template <bool negative> struct mask_map : word_jumps {
    vector mask;

    explicit mask_map(const lane_constants& constants)
        : word_jumps(constants), mask(vector{} + (constants.divisor - 1)) {}

    [[nodiscard]] bool enters(const std::int32_t* draws) const {
        for (std::size_t lane = 0; lane < width; ++lane) {
            std::int32_t draw = 0;
            std::memcpy(&draw, draws + lane, sizeof draw);
            const std::int64_t value = negative ? -std::int64_t{draw} : draw;
            if (value < (negative ? 1 : 0) || value >= divisor) {
                return false;
            }
        }
        return true;
    }
    static vector load(const std::int32_t* draws) {
        vector values;
        std::memcpy(&values, draws, sizeof values);
        return negative ? vector{} - values : values;
    }
    static void store(std::int32_t* draws, const vector& values) {
        const vector signed_values = negative ? vector{} - values : values;
        std::memcpy(draws, &signed_values, sizeof signed_values);
    }
    [[nodiscard]] vector advance(const vector& values, bool short_map) const {
        return jump(values, short_map) & mask;
    }
    [[nodiscard]] bool passes(const vector* block) const {
        if (!negative) {
            return true;
        }
        signed_words zero{};
        for (std::size_t index = 0; index < lane_registers; ++index) {
            zero |= block[index] == vector{};
        }
        return !any_set(zero);
    }
};

// Powers of two m above mask_limit and below near_limit, where steps from (-m, m)
// wrap. A draw d in (-m, m) is its residue u = d mod m in [0, m), less m where d < 0
// (u is then not 0). As m divides 2^32, the residues follow u -> (71u + 19) mod m from
// any draw, the affine map modulo 2^32, masked: the lanes hold them, and take any draw
// as it is, since only its residue counts. A draw's remainder takes the sign of its
// sum s = 71d + 19 wrapped to 32 bits, so the next draw is negative just where s < 0
// and u' = (71u + 19) mod m is not 0. With d = u - m * n, n being 1 where d < 0, s is
// s0 = 71u + 19, or s1 = s0 - 71m modulo 2^32 where n is 1: both follow from u alone.
// So the next n is one of four maps of a bit (always 0, always 1, keep, flip), fixed by
// the residues, and the signs are a chain of such maps, which compose associatively:
// `settle` writes the draws from the lanes' residues with every sign at once, by a scan
// (pseudo_random_sign_scan.hpp).
//
// No such scan exists for the other moduli from no_wrap_limit + 1 = 30,246,250 up: there
// m does not divide 2^32, so a sum that wraps moves its residue by 2^32 mod m, which is
// not 0, and whether it wraps depends on the whole draw. The residues then follow no map
// of their own, and what passes from one draw to the next is the draw, not a bit.
struct residue_map : word_jumps {
    vector mask;
    pseudo_random_sign_scan::lanes_setup<words> signs;

    explicit residue_map(const lane_constants& constants)
        : word_jumps(constants), mask(vector{} + (constants.divisor - 1)),
          signs(pseudo_random_sign_scan::setup_for<words>(constants.divisor)) {}

    [[nodiscard]] static bool enters(const std::int32_t* /*draws*/) { return true; }
    [[nodiscard]] vector advance(const vector& values, bool short_map) const {
        return jump(values, short_map) & mask;
    }
    [[nodiscard]] static bool passes(const vector* /*block*/) { return true; }

    // Turns the residues in out[begin, end) into the draws, out[begin - 1] being a
    // draw: their signs by a scan of the maps of a bit that the residues fix.
    void settle(std::int32_t* out, std::size_t begin, std::size_t end) const {
        pseudo_random_sign_scan::settle(signs, out, begin, end);
    }
};

// The other kernels write their draws as they are.
template <typename map>
void settle(const map& /*lanes*/, std::int32_t* /*out*/, std::size_t /*begin*/,
            std::size_t /*end*/) {}
inline void settle(const residue_map& lanes, std::int32_t* out, std::size_t begin,
                   std::size_t end) {
    lanes.settle(out, begin, end);
}

// Up to single_limit (float) or double_limit (double), a lane holds t = |state| < m
// as a floating-point integer, and one step is t -> (factor * t + addend) mod m with
// factor and addend below m. Why it is exact:
// - y = factor * t + addend <= (m - 1) * (m - 1) + m - 1 = m * (m - 1), below 2^24
//   (2^50): y is exact, fused or not.
// - With y = q * m + r, 0 <= r < m, y * (1 / m) lies within y / m * 2^-22 < 2^-10 of
//   q + r / m (single; 2^-26 for double), so rounding it to the nearest integer gives q
//   or q + 1, fused or not, and r' = y - that * m, exact as |that * m| <= y + m is, is r
//   or r - m; adding m where r' < 0 gives r.
// The sign is the lanes' own: the positive lanes follow (71t + 19) mod m, the negative
// ones -t with t -> (71t - 19) mod m, and a value passes where t lies in
// [lowest, highest]: t >= 1 for the negative map, which fails at 0, and, above
// no_wrap_limit, t <= clean_limit, whose step cannot wrap.
template <typename real, typename real_vector, typename integers, bool negative, bool checked>
struct real_map {
    using vector = real_vector;
    static constexpr std::size_t width = vector_bytes / sizeof(real);
    vector short_factor;
    vector short_addend;
    vector long_factor;
    vector long_addend;
    vector divisor;
    vector inverse;
    vector lowest;
    vector highest;
    std::uint32_t magnitude_lowest;
    std::uint32_t magnitude_highest;

    static vector splat(std::uint32_t value) { return vector{} + static_cast<real>(value); }
    explicit real_map(const lane_constants& constants)
        : short_factor(splat(constants.short_factor)), short_addend(splat(constants.short_addend)),
          long_factor(splat(constants.long_factor)), long_addend(splat(constants.long_addend)),
          divisor(splat(constants.divisor)),
          inverse(vector{} + real{1} / static_cast<real>(constants.divisor)),
          lowest(splat(constants.lowest)), highest(splat(constants.highest)),
          magnitude_lowest(constants.lowest), magnitude_highest(constants.highest) {}

    [[nodiscard]] bool enters(const std::int32_t* draws) const {
        for (std::size_t lane = 0; lane < width; ++lane) {
            std::int32_t draw = 0;
            std::memcpy(&draw, draws + lane, sizeof draw);
            const std::int64_t value = negative ? -std::int64_t{draw} : draw;
            if (value < magnitude_lowest || value > magnitude_highest) {
                return false;
            }
        }
        return true;
    }
    static vector load(const std::int32_t* draws) {
        integers values;
        std::memcpy(&values, draws, sizeof values);
        return __builtin_convertvector(negative ? integers{} - values : values, vector);
    }
    static void store(std::int32_t* draws, const vector& values) {
        const auto integer_values = __builtin_convertvector(values, integers);
        const integers signed_values = negative ? integers{} - integer_values : integer_values;
        std::memcpy(draws, &signed_values, sizeof signed_values);
    }
    [[nodiscard]] vector advance(const vector& values, bool short_map) const {
        constexpr real rounding =
            sizeof(real) == sizeof(float) ? real{single_rounding} : real{double_rounding};
        const vector sum =
            short_map ? short_factor * values + short_addend : long_factor * values + long_addend;
        const vector quotient = (sum * inverse + rounding) - rounding;
        const vector remainder = sum - quotient * divisor;
        using masks = decltype(remainder < vector{});
        const masks below = remainder < vector{};
        return remainder + __builtin_bit_cast(vector, __builtin_bit_cast(masks, divisor) & below);
    }
    [[nodiscard]] bool passes(const vector* block) const {
        if (!checked) {
            return true;
        }
        using masks = decltype(block[0] < lowest);
        masks outside{};
        for (std::size_t index = 0; index < lane_registers; ++index) {
            outside |= (block[index] < lowest) | (block[index] > highest);
        }
        return !any_set(outside);
    }
};

template <bool negative, bool checked>
using single_map = real_map<float, singles, signed_words, negative, checked>;
template <bool negative, bool checked>
using twin_map = real_map<double, doubles, half_signed_words, negative, checked>;

// Writes the lanes' draws from out[done] on, done being one register's width, as the
// header of pseudo_random_lanes.hpp says.
template <typename map>
std::size_t run(const map& lanes, std::int32_t* out, std::size_t count, std::size_t done) {
    using vector = typename map::vector;
    constexpr std::size_t width = map::width;
    constexpr std::size_t block = lane_registers * width;
    if (done != width || count < 2 * block || !lanes.enters(out)) {
        return done;
    }
    // NOLINTBEGIN(*-avoid-c-arrays,*-pro-bounds-*): registers, indexed below their count
    vector lane[lane_registers];
    lane[0] = map::load(out);
    PSEUDO_RANDOM_UNROLL_REGISTERS
    for (std::size_t index = 1; index < lane_registers; ++index) {
        lane[index] = lanes.advance(lane[index - 1], true);
    }
    if (!lanes.passes(lane)) {
        return done;
    }
    PSEUDO_RANDOM_UNROLL_REGISTERS
    for (std::size_t index = 1; index < lane_registers; ++index) {
        map::store(out + index * width, lane[index]);
    }
    settle(lanes, out, width, block);
    std::size_t index = block;
    while (index < count) {
        vector next[lane_registers];
        PSEUDO_RANDOM_UNROLL_REGISTERS
        for (std::size_t lane_index = 0; lane_index < lane_registers; ++lane_index) {
            next[lane_index] = lanes.advance(lane[lane_index], false);
        }
        if (!lanes.passes(next)) {
            return index;
        }
        if (count - index < block) {
            std::int32_t tail[block];
            PSEUDO_RANDOM_UNROLL_REGISTERS
            for (std::size_t lane_index = 0; lane_index < lane_registers; ++lane_index) {
                map::store(tail + lane_index * width, next[lane_index]);
            }
            std::memcpy(out + index, tail, (count - index) * sizeof(std::int32_t));
            settle(lanes, out, index, count);
            return count;
        }
        PSEUDO_RANDOM_UNROLL_REGISTERS
        for (std::size_t lane_index = 0; lane_index < lane_registers; ++lane_index) {
            lane[lane_index] = next[lane_index];
            map::store(out + index + lane_index * width, next[lane_index]);
        }
        settle(lanes, out, index, index + block);
        index += block;
    }
    // NOLINTEND(*-avoid-c-arrays,*-pro-bounds-*)
    return count;
}

// One step of the lanes on each state of `in`, for the exhaustive check.
template <typename map>
void step(const map& lanes, bool short_map, const std::int32_t* given, std::int32_t* out,
          std::size_t count) {
    for (std::size_t index = 0; index + map::width <= count; index += map::width) {
        // NOLINTNEXTLINE(*-pro-bounds-pointer-arithmetic): index + width <= count
        map::store(out + index, lanes.advance(map::load(given + index), short_map));
    }
}

// Calls `use` with the kernel's map for `constants`.
template <typename user> auto with_map(const lane_constants& constants, const user& use) {
    const bool checked = constants.lowest > 0 || constants.highest < constants.divisor - 1;
    switch (constants.kind) {
    case lane_kind::wrap:
        return use(word_map<false>(constants));
    case lane_kind::near:
        return use(word_map<true>(constants));
    case lane_kind::mask:
        return constants.negative ? use(mask_map<true>(constants))
                                  : use(mask_map<false>(constants));
    case lane_kind::residue:
        return use(residue_map(constants));
    case lane_kind::single:
        return constants.negative ? use(single_map<true, true>(constants))
                                  : use(single_map<false, false>(constants));
    case lane_kind::twin:
        if (constants.negative) {
            return checked ? use(twin_map<true, true>(constants))
                           : use(twin_map<true, false>(constants));
        }
        return checked ? use(twin_map<false, true>(constants))
                       : use(twin_map<false, false>(constants));
    }
    return use(word_map<false>(constants));
}

inline std::size_t fill(const lane_constants& constants, std::int32_t* out, std::size_t count,
                        std::size_t done) {
    return with_map(constants,
                    [out, count, done](const auto& lanes) { return run(lanes, out, count, done); });
}

inline void step_each(const lane_constants& constants, bool short_map, const std::int32_t* given,
                      std::int32_t* out, std::size_t count) {
    with_map(constants, [short_map, given, out, count](const auto& lanes) {
        step(lanes, short_map, given, out, count);
    });
}

inline void settle_residues(const lane_constants& constants, std::int32_t* out, std::size_t begin,
                            std::size_t end) {
    residue_map(constants).settle(out, begin, end);
}

// One unit's file alone includes this, in a namespace of its own.
// NOLINTNEXTLINE(misc-definitions-in-headers)
const lane_unit unit{vector_bytes, fill, step_each, settle_residues};

} // namespace pseudo_random_internal::PSEUDO_RANDOM_LANES_NAMESPACE
// NOLINTEND(misc-non-private-member-variables-in-classes,cppcoreguidelines-pro-bounds-pointer-arithmetic)
