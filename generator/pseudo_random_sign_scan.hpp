// The signs of the draws under a power of two m = 2^k, 25 <= k <= 30, found from their
// residues all at once rather than one draw after the other. Not installed.
//
// Why it can be done: m divides 2^32, so a draw's residue u = d mod m follows
// u -> (71u + 19) mod m whatever the draw's sign, and the lanes compute the residues
// alone. A draw d is u, or u - m where it is negative (u is then not 0). Its sum
// 71d + 19, wrapped to 32 bits, is s0 = 71u + 19 where d >= 0 and s1 = s0 - 71m where
// d < 0, both modulo 2^32; the next draw is negative just where that sum is and its
// residue is not 0. So the next sign is a function of this one, one bit to one bit,
// fixed by the two residues alone: one of the four maps of a bit, always 0, always 1,
// keep or flip. Maps of a bit compose associatively, so a prefix scan of the draws'
// maps gives every sign from the sign before them. A map n -> a ^ (p & n) is two bits,
// and 64 of them two words, whose scan takes a few word operations (signs_of).
//
// A draw whose residue is 0 is 0, whatever its sum's sign, so a scan that may meet one
// looks for it and maps it to 0. From the 23rd draw after a state on, it need not: the
// draw 22 steps before a residue of 0 is one of the two draws of its residue, and from
// either the sum that makes the 0 is not negative, so its map gives 0 anyway (tested
// for every k; 21 steps before, under 2^28, the sum can be negative).
//
// Every function here has internal linkage: the vector units' files are built for
// different processors, and none may take another's copy of a function.
#ifndef PSEUDO_RANDOM_SIGN_SCAN_HPP
#define PSEUDO_RANDOM_SIGN_SCAN_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The loops over a chunk's registers are unrolled, so that its lanes stay in registers.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_SCAN_UNROLL _Pragma("GCC unroll 16")
// NOLINTEND(cppcoreguidelines-macro-usage)

// The x86 paths stand under the compiler's own macros, each beside portable code; a
// chunk's registers are arrays of vectors, and the chunk's draws a pointer, both indexed
// below their counts, as each loop's bound shows.
// NOLINTBEGIN(portability-simd-intrinsics,*-avoid-c-arrays,cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-pro-bounds-pointer-arithmetic)
namespace pseudo_random_sign_scan {

constexpr std::uint32_t multiplier = 71;
constexpr std::uint32_t increment = 19;
constexpr std::size_t word_bits = 64;
constexpr unsigned sign_shift = 31;
// The lanes of SSE2's, AVX2's and AVX-512's registers, and a word's bits.
constexpr std::size_t sse2_width = 4;
constexpr std::size_t avx2_width = 8;
constexpr std::size_t avx512_width = 16;
constexpr unsigned half_word_bits = 32;
// A chunk is at most as many registers as the lanes' blocks have.
constexpr std::size_t most_registers = 8;

// Up to 64 maps of a bit, n -> a ^ (p & n), the map of draw i in bit i: `image_of_zero`
// holds each a, what the map gives a 0, and `passes` each p, whether it depends on n.
// p = 0 makes the constant maps (a = 0 always 0, a = 1 always 1); p = 1 keeps n (a = 0)
// or flips it (a = 1).
struct bit_maps {
    std::uint64_t image_of_zero;
    std::uint64_t passes;
};

// The signs that the maps give in turn from `start`, the sign before bit 0, all at once.
// Two changes of variable make it one addition. First, with P_i the parity of the flips
// among the maps 0 to i, n'_i = n_i ^ P_i is kept by both a keep and a flip, and set to
// a ^ P_i by a constant map. Then n'_i is the carry out of bit i of an addition into
// which the start goes at bit 0: the constants of 1 generate a carry, those of 0 stop
// it, and the others pass it on, as `passes` does. A bit that passes the carry on adds 1
// to it, so its carry out is 1 just where its bit of the sum is 0.
static inline std::uint64_t signs_of(const bit_maps& maps, bool start) {
    std::uint64_t parity = maps.image_of_zero & maps.passes;
#if defined(__PCLMUL__) && defined(__x86_64__)
    // The product of the flips and a word of ones, carry-less, is their prefix parity.
    parity = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_clmulepi64_si128(
        _mm_cvtsi64_si128(static_cast<long long>(parity)), _mm_set1_epi64x(-1), 0)));
#else
    _Pragma("GCC unroll 6") for (unsigned span = 1; span < word_bits; span *= 2) {
        parity ^= parity << span;
    }
#endif
    const std::uint64_t generate = (maps.image_of_zero ^ parity) & ~maps.passes;
    const std::uint64_t sum =
        (generate | maps.passes) + generate + static_cast<std::uint64_t>(start);
    const std::uint64_t carries = generate | (maps.passes & ~sum);
    return carries ^ parity;
}

template <typename word_vector>
constexpr std::size_t width_of = sizeof(word_vector) / sizeof(std::uint32_t);

// The sign bits of the lanes, lane j in bit j.
template <typename word_vector> static inline std::uint64_t sign_bits(const word_vector& values) {
    constexpr std::size_t width = width_of<word_vector>;
#if defined(__AVX512DQ__)
    if constexpr (width == avx512_width) {
        return _mm512_movepi32_mask(__builtin_bit_cast(__m512i, values));
    }
#endif
#if defined(__AVX__)
    if constexpr (width == avx2_width) {
        return static_cast<std::uint32_t>(_mm256_movemask_ps(__builtin_bit_cast(__m256, values)));
    }
#endif
#if defined(__SSE2__)
    if constexpr (width == sse2_width) {
        return static_cast<std::uint32_t>(_mm_movemask_ps(__builtin_bit_cast(__m128, values)));
    }
#endif
    std::uint32_t lanes[width];
    std::memcpy(&lanes, &values, sizeof values);
    std::uint64_t bits = 0;
    for (std::size_t lane = 0; lane < width; ++lane) {
        bits |= std::uint64_t{lanes[lane] >> sign_shift} << lane;
    }
    return bits;
}

// The bytes of `values` less those of `less`, each modulo 256, in registers of 16 or 32.
using bytes_16 = std::uint8_t __attribute__((vector_size(16)));
using bytes_32 = std::uint8_t __attribute__((vector_size(32)));
template <typename vector>
static inline vector bytes_less(const vector& values, const vector& less) {
    using bytes = std::conditional_t<sizeof(vector) == sizeof(bytes_16), bytes_16, bytes_32>;
    return __builtin_bit_cast(vector,
                              __builtin_bit_cast(bytes, values) - __builtin_bit_cast(bytes, less));
}

// The signs of s0 = 71u + 19 and of s1 = s0 - 71m, modulo 2^32, for the residues u
// of `registers` registers, in order: the draws' own bits, not yet those of the draw
// after each. As 71m is 0 modulo 2^24, s1's top byte is s0's less 71m's, so on SSE2 and
// AVX2 the top bytes of 4 registers are packed into one (AVX2's packs work within
// 128-bit halves, which the permutation puts back in order) and both signs read there.
template <typename word_vector, std::size_t registers>
static inline void sum_signs(const word_vector (&residues)[registers], const word_vector& factor,
                             std::uint32_t shift, [[maybe_unused]] const word_vector& shift_tops,
                             std::uint64_t& positive, std::uint64_t& negative) {
    constexpr std::size_t width = width_of<word_vector>;
    word_vector sums[registers];
    PSEUDO_RANDOM_SCAN_UNROLL
    for (std::size_t index = 0; index < registers; ++index) {
        sums[index] = factor * residues[index] + increment;
    }
#if defined(__AVX2__)
    if constexpr (width == avx2_width && registers % 4 == 0) {
        constexpr unsigned top_byte_shift = 24;
        const auto shift_bytes = __builtin_bit_cast(__m256i, shift_tops);
        // NOLINTNEXTLINE(*-magic-numbers): the order of the packs' 4-byte groups
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        positive = 0;
        negative = 0;
        PSEUDO_RANDOM_SCAN_UNROLL
        for (std::size_t group = 0; group < registers / 4; ++group) {
            const auto top = [&sums, group](std::size_t index) {
                return _mm256_srli_epi32(__builtin_bit_cast(__m256i, sums[4 * group + index]),
                                         top_byte_shift);
            };
            const __m256i bytes = _mm256_permutevar8x32_epi32(
                _mm256_packus_epi16(_mm256_packus_epi32(top(0), top(1)),
                                    _mm256_packus_epi32(top(2), top(3))),
                order);
            const std::size_t offset = group * 4 * width;
            positive |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes))}
                        << offset;
            negative |= std::uint64_t{static_cast<std::uint32_t>(
                            _mm256_movemask_epi8(bytes_less(bytes, shift_bytes)))}
                        << offset;
        }
        return;
    }
#endif
#if defined(__SSE2__)
    if constexpr (width == sse2_width && registers % 4 == 0) {
        constexpr int top_byte_shift = 24;
        const auto shift_bytes = __builtin_bit_cast(__m128i, shift_tops);
        positive = 0;
        negative = 0;
        PSEUDO_RANDOM_SCAN_UNROLL
        for (std::size_t group = 0; group < registers / 4; ++group) {
            const auto top = [&sums, group](std::size_t index) {
                return _mm_srli_epi32(__builtin_bit_cast(__m128i, sums[4 * group + index]),
                                      top_byte_shift);
            };
            // The top bytes are below 2^15, so the signed saturation of SSE2's pack
            // keeps them.
            const __m128i bytes =
                _mm_packus_epi16(_mm_packs_epi32(top(0), top(1)), _mm_packs_epi32(top(2), top(3)));
            const std::size_t offset = group * 4 * width;
            positive |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))}
                        << offset;
            negative |= std::uint64_t{static_cast<std::uint32_t>(
                            _mm_movemask_epi8(bytes_less(bytes, shift_bytes)))}
                        << offset;
        }
        return;
    }
#endif
    positive = 0;
    negative = 0;
    PSEUDO_RANDOM_SCAN_UNROLL
    for (std::size_t index = 0; index < registers; ++index) {
        const std::size_t offset = index * width;
        positive |= sign_bits(sums[index]) << offset;
        negative |= sign_bits(sums[index] - shift) << offset;
    }
}

// The bits of the lanes' residues of 0, lane j of register r in bit r * width + j; the
// lanes hold residues below 2^30, so only a 0 less 1 has its sign bit set.
template <typename word_vector, std::size_t registers>
static inline std::uint64_t zero_bits(const word_vector (&residues)[registers]) {
    constexpr std::size_t width = width_of<word_vector>;
    std::uint64_t zeros = 0;
    PSEUDO_RANDOM_SCAN_UNROLL
    for (std::size_t index = 0; index < registers; ++index) {
        zeros |= sign_bits(residues[index] - 1U) << (index * width);
    }
    return zeros;
}

// Whether any lane holds a residue of 0: rare, as only one residue in m steps to 0.
template <typename word_vector, std::size_t registers>
static inline bool any_zero(const word_vector (&residues)[registers]) {
#if defined(__AVX2__)
    if constexpr (width_of<word_vector> == avx2_width) {
        word_vector lowest = residues[0];
        PSEUDO_RANDOM_SCAN_UNROLL
        for (std::size_t index = 1; index < registers; ++index) {
            lowest = residues[index] < lowest ? residues[index] : lowest;
        }
        return sign_bits(__builtin_bit_cast(word_vector, lowest == word_vector{})) != 0;
    }
#endif
    word_vector below{};
    PSEUDO_RANDOM_SCAN_UNROLL
    for (std::size_t index = 0; index < registers; ++index) {
        below |= residues[index] - 1U;
    }
    return sign_bits(below) != 0;
}

// The multiplier as the lanes multiply by it. Seen as a constant, 71 takes GCC four
// shifts and adds of each register where one multiplication does, so on x86 it is
// hidden from the optimizer.
template <typename word_vector> static inline word_vector multiplier_lanes() {
    word_vector factor = word_vector{} + multiplier;
#if defined(__AVX2__)
    __asm__("" : "+x"(factor));
#endif
    return factor;
}

// What the scan of one kind of lanes needs under a divisor, found once: the lanes'
// multiplier, and for each register of a 32-bit word's worth of draws, the bit of each
// of its lanes.
template <typename word_vector> struct lanes_setup {
    static constexpr std::size_t width = width_of<word_vector>;
    static constexpr std::size_t registers_a_word = half_word_bits / width;
    std::uint32_t divisor;
    // The divisor in each lane, and the top byte of 71m in each byte.
    word_vector divisor_lanes;
    word_vector shift_tops;
    word_vector factor;
    word_vector lane_bits[registers_a_word];
    // The shift that takes each lane's bit to the top of the lane.
    word_vector lane_tops[registers_a_word];
};

template <typename word_vector>
static inline lanes_setup<word_vector> setup_for(std::uint32_t divisor) {
    lanes_setup<word_vector> setup{};
    setup.divisor = divisor;
    setup.divisor_lanes = word_vector{} + divisor;
    constexpr unsigned top_byte_shift = 24;
    constexpr std::uint32_t each_byte = 0x01010101U;
    setup.shift_tops = word_vector{} + ((multiplier * divisor) >> top_byte_shift) * each_byte;
    setup.factor = multiplier_lanes<word_vector>();
    for (std::size_t index = 0; index < lanes_setup<word_vector>::registers_a_word; ++index) {
        for (std::size_t lane = 0; lane < lanes_setup<word_vector>::width; ++lane) {
            const auto bit =
                static_cast<std::uint32_t>(index * lanes_setup<word_vector>::width + lane);
            setup.lane_bits[index][lane] = 1U << bit;
            setup.lane_tops[index][lane] = sign_shift - bit;
        }
    }
    return setup;
}

// The residues less the divisor in the lanes whose bit of `bits` is set, lane j of the
// register `index` of a 32-bit word's registers taking bit index * width + j: on AVX2,
// that bit moved to the top of the lane selects between the two; on AVX-512, the bits
// are the mask of the subtraction.
template <typename word_vector>
static inline word_vector settled_lanes(const lanes_setup<word_vector>& setup, std::size_t index,
                                        const word_vector& residues, std::uint32_t bits) {
#if defined(__AVX2__)
    if constexpr (width_of<word_vector> == avx2_width) {
        const __m256i tops = _mm256_sllv_epi32(_mm256_set1_epi32(static_cast<int>(bits)),
                                               __builtin_bit_cast(__m256i, setup.lane_tops[index]));
        return __builtin_bit_cast(
            word_vector,
            _mm256_blendv_ps(__builtin_bit_cast(__m256, residues),
                             __builtin_bit_cast(__m256, residues - setup.divisor_lanes),
                             __builtin_bit_cast(__m256, tops)));
    }
#endif
#if defined(__AVX512F__)
    if constexpr (width_of<word_vector> == avx512_width) {
        const auto lanes = static_cast<__mmask16>(bits >> (avx512_width * index));
        return __builtin_bit_cast(
            word_vector, _mm512_mask_sub_epi32(__builtin_bit_cast(__m512i, residues), lanes,
                                               __builtin_bit_cast(__m512i, residues),
                                               __builtin_bit_cast(__m512i, setup.divisor_lanes)));
    }
#endif
    const word_vector& lane_bits = setup.lane_bits[index];
    const auto negative =
        __builtin_bit_cast(word_vector, ((word_vector{} + bits) & lane_bits) == lane_bits);
    return residues - (negative & setup.divisor_lanes);
}

// What a chunk of draws passes to the next, each in the top bit of a word whose other
// bits do not count: the sign of its last draw, and the signs of that draw's sums s0
// and s1. A chunk of 64 passes its words of signs as they are.
struct chunk_end {
    std::uint64_t sign;
    std::uint64_t positive;
    std::uint64_t negative;
};
constexpr unsigned top_bit = word_bits - 1;

// The chunk_end of `draw` under `divisor` = 2^k.
static inline chunk_end end_of(std::int32_t draw, std::uint32_t divisor) {
    const auto bits = static_cast<std::uint32_t>(draw);
    const std::uint32_t sum = multiplier * (bits & (divisor - 1)) + increment;
    const auto top = [](std::uint32_t word) { return std::uint64_t{word} << half_word_bits; };
    return {top(bits), top(sum), top(sum - multiplier * divisor)};
}

// The residues of `registers` registers, in order, become the draws written to
// draws[0, registers * width) under `divisor` = 2^k, `end` being what the draws before
// pass on, and then what these do. The map into draw i comes from draw i - 1's residue
// and draw i's: a is s0's sign and p = a ^ sign(s1), both 0 where draw i's residue is
// 0; `zeros` false skips looking for those, as draws from zeros_look_after_themselves
// on may.
template <typename word_vector, std::size_t registers, bool zeros>
static inline void settle_registers(const lanes_setup<word_vector>& setup,
                                    const word_vector (&residues)[registers], chunk_end& end,
                                    std::int32_t* draws) {
    constexpr std::size_t width = width_of<word_vector>;
    constexpr std::size_t count = registers * width;
    static_assert(count <= word_bits, "one word holds a chunk's maps");
    const std::uint32_t shift = multiplier * setup.divisor;
    std::uint64_t positive = 0;
    std::uint64_t negative = 0;
    sum_signs(residues, setup.factor, shift, setup.shift_tops, positive, negative);
    const std::uint64_t into_positive = (positive << 1U) | (end.positive >> top_bit);
    const std::uint64_t into_negative = (negative << 1U) | (end.negative >> top_bit);
    const std::uint64_t nonzero =
        zeros && any_zero(residues) ? ~zero_bits(residues) : ~std::uint64_t{0};
    const bit_maps maps{into_positive & nonzero, (into_positive ^ into_negative) & nonzero};
    const std::uint64_t signs = signs_of(maps, (end.sign >> top_bit) != 0);
    PSEUDO_RANDOM_SCAN_UNROLL
    for (std::size_t index = 0; index < registers; ++index) {
        constexpr std::size_t registers_a_word = lanes_setup<word_vector>::registers_a_word;
        const auto bits =
            static_cast<std::uint32_t>(signs >> (index / registers_a_word * half_word_bits));
        const word_vector settled =
            settled_lanes(setup, index % registers_a_word, residues[index], bits);
        std::memcpy(draws + index * width, &settled, sizeof settled);
    }
    constexpr unsigned unused = word_bits - count;
    end = {signs << unused, positive << unused, negative << unused};
}

// The draws of a fill from this index on, the first draw's being 0, need no look for
// residues of 0.
constexpr std::size_t zeros_look_after_themselves = 22;

// The registers of a chunk of draws: at most 64 draws, and at most most_registers.
template <typename word_vector>
constexpr std::size_t chunk_registers =
    word_bits / width_of<word_vector> < most_registers ? word_bits / width_of<word_vector>
                                                       : most_registers;

// The residues of block[first, registers) become the draws written from draws[first *
// width] on, a chunk at a time, `end` being what the draws before pass on, and then what
// these do; `zeros` as settle_registers takes it.
template <typename word_vector, bool zeros, std::size_t first, std::size_t registers>
static inline void settle_block(const lanes_setup<word_vector>& setup,
                                const word_vector (&block)[registers], chunk_end& end,
                                std::int32_t* draws) {
    if constexpr (first < registers) {
        constexpr std::size_t chunk = chunk_registers<word_vector>;
        constexpr std::size_t count = registers - first < chunk ? registers - first : chunk;
        word_vector residues[count];
        PSEUDO_RANDOM_SCAN_UNROLL
        for (std::size_t index = 0; index < count; ++index) {
            residues[index] = block[first + index];
        }
        settle_registers<word_vector, count, zeros>(setup, residues, end,
                                                    draws + first * width_of<word_vector>);
        settle_block<word_vector, zeros, first + count>(setup, block, end, draws);
    }
}

// The residues out[begin, end) become the draws, out[begin - 1] being a draw and each
// residue the step of the one before, under 2^k, 25 <= k <= 30, which `setup` holds, on
// lanes of the type `word_vector`; begin >= 1.
template <typename word_vector>
static inline void settle(const lanes_setup<word_vector>& setup, std::int32_t* out,
                          std::size_t begin, std::size_t end) {
    constexpr std::size_t width = width_of<word_vector>;
    constexpr std::size_t registers = chunk_registers<word_vector>;
    constexpr std::size_t chunk = registers * width;
    chunk_end before = end_of(out[begin - 1], setup.divisor);
    // The rest after the whole chunks is a chunk of its own, followed by residues of 0,
    // on which only the signs of later draws could depend.
    std::int32_t rest[chunk] = {};
    for (; begin < end; begin += chunk) {
        const std::size_t count = end - begin < chunk ? end - begin : chunk;
        std::int32_t* draws = out + begin;
        if (count < chunk) {
            std::memcpy(&rest, draws, count * sizeof(std::int32_t));
            draws = &rest[0];
        }
        word_vector residues[registers];
        PSEUDO_RANDOM_SCAN_UNROLL
        for (std::size_t index = 0; index < registers; ++index) {
            std::memcpy(&residues[index], draws + index * width, sizeof(word_vector));
        }
        settle_registers<word_vector, registers, true>(setup, residues, before, draws);
        if (count < chunk) {
            std::memcpy(out + begin, &rest, count * sizeof(std::int32_t));
        }
    }
}

} // namespace pseudo_random_sign_scan
// NOLINTEND(portability-simd-intrinsics,*-avoid-c-arrays,cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-pro-bounds-pointer-arithmetic)

#undef PSEUDO_RANDOM_SCAN_UNROLL

#endif
