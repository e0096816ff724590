// Many draws in one call on the vector lanes: the constants of a modulus's kernel,
// kept per thread, and the fill that runs the lanes between draws in sequence. The
// scalar paths are pseudo_random_scalar.cpp's, the kernels' table
// pseudo_random_kernels.hpp's.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"
#include "pseudo_random_lanes.hpp"
#include "pseudo_random_scalar.hpp"

using namespace pseudo_random_arithmetic;
using namespace pseudo_random_internal;

namespace {

// The constants of a kernel on a unit, for both signs of its lanes: left unset until
// prepare or copy_setup writes them, so that a fill does not clear them first.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): written before they are read
struct lane_setup {
    vector_unit unit = vector_unit::none;
    std::uint32_t divisor = 0;
    lane_constants for_positive;
    lane_constants for_negative;
};

// The constants of the lanes whose states have that sign.
const lane_constants& constants_of(const lane_setup& setup, bool negative) {
    return negative ? setup.for_negative : setup.for_positive;
}

// x modulo `period`, which is at most 2^32: 2^32 by a mask rather than a division.
std::uint64_t reduce(std::uint64_t value, std::uint64_t period) {
    return period == word_period ? value & (word_period - 1) : value % period;
}

// x -> factor * x + addend modulo a period of at most 2^32, with both below it.
struct affine_map {
    std::uint64_t factor;
    std::uint64_t addend;
};
constexpr affine_map identity_map{1, 0};

// `second` after `first`, whose products stay below 2^64.
affine_map then(const affine_map& first, const affine_map& second, std::uint64_t period) {
    return {reduce(second.factor * first.factor, period),
            reduce(second.factor * first.addend + second.addend, period)};
}

// `steps` steps x -> 71x + 19 modulo `period`.
affine_map steps_map(std::uint64_t period, std::size_t steps) {
    std::uint32_t factor = 0;
    std::uint32_t addend = 0;
    compose(period, increment, steps, factor, addend);
    return {factor, addend};
}

// The stretch lanes' maps, of `width` lanes a register: the short map is one draw; from
// the draw before the first stretch, lane j of the first register starts j stretches
// on, and register r's lanes r * width stretches after those; the long map jumps from
// a stretch's end over the block's other stretches.
affine_map stretch_maps(std::uint64_t period, std::size_t width,
                        std::array<affine_map, most_register_lanes>& lanes,
                        std::array<affine_map, lane_registers>& registers) {
    const affine_map stretch = steps_map(period, stretch_draws);
    affine_map reach = identity_map;
    affine_map last_lane = identity_map;
    affine_map whole_register = identity_map;
    std::size_t lane = 0;
    for (affine_map& map : lanes) {
        map = reach;
        last_lane = lane + 1 == width ? reach : last_lane;
        reach = then(reach, stretch, period);
        whole_register = ++lane == width ? reach : whole_register;
    }
    affine_map register_reach = identity_map;
    for (affine_map& map : registers) {
        map = register_reach;
        register_reach = then(register_reach, whole_register, period);
    }
    return then(last_lane, registers.back(), period);
}

void prepare(lane_setup& setup, vector_unit unit, const kernel_row& row, std::uint32_t divisor,
             std::size_t width) {
    setup.unit = unit;
    setup.divisor = divisor;
    const lane_kind kind = row.kind;
    const std::uint64_t period = row.modulo_divisor ? divisor : word_period;
    // One register's width of steps x -> 71x + 19, (factor, addend); a block of 8
    // registers is that map composed with itself three times, each time
    // (f, a) -> (f * f, f * a + a), whose products stay below 2^64.
    std::uint32_t short_factor = 0;
    std::uint32_t short_addend = 0;
    compose(period, increment, width, short_factor, short_addend);
    constexpr int squarings = 3;
    static_assert(lane_registers == std::size_t{1} << squarings,
                  "a block is a register's map squared three times");
    std::uint64_t long_factor = short_factor;
    std::uint64_t long_addend = short_addend;
    for (int squaring = 0; squaring < squarings; ++squaring) {
        long_addend = reduce(long_factor * long_addend + long_addend, period);
        long_factor = reduce(long_factor * long_factor, period);
    }
    std::array<affine_map, most_register_lanes> lane_maps{};
    std::array<affine_map, lane_registers> register_maps{};
    if (kind == lane_kind::stretch) {
        const affine_map step = steps_map(period, 1);
        short_factor = static_cast<std::uint32_t>(step.factor);
        short_addend = static_cast<std::uint32_t>(step.addend);
        const affine_map jump = stretch_maps(period, width, lane_maps, register_maps);
        long_factor = jump.factor;
        long_addend = jump.addend;
    }
    for (const bool negative : {false, true}) {
        lane_constants& constants = negative ? setup.for_negative : setup.for_positive;
        constants.kind = kind;
        constants.negative = negative;
        constants.divisor = divisor;
        // The negative lanes' step t -> 71t - 19 is t -> -g(-t) for the positive one g,
        // so k of its steps are t -> F * t - A where k of g's are x -> F * x + A.
        const auto negated = [negative, period](std::uint64_t addend) {
            return static_cast<std::uint32_t>(negative ? reduce(period - addend, period) : addend);
        };
        constants.short_factor = short_factor;
        constants.short_addend = negated(short_addend);
        constants.long_factor = static_cast<std::uint32_t>(long_factor);
        constants.long_addend = negated(long_addend);
        const auto factor_of = [](const affine_map& map) {
            return static_cast<std::uint32_t>(map.factor);
        };
        const auto addend_of = [&negated](const affine_map& map) { return negated(map.addend); };
        std::transform(lane_maps.begin(), lane_maps.end(), constants.lane_factor.begin(),
                       factor_of);
        std::transform(lane_maps.begin(), lane_maps.end(), constants.lane_addend.begin(),
                       addend_of);
        std::transform(register_maps.begin(), register_maps.end(),
                       constants.register_factor.begin(), factor_of);
        std::transform(register_maps.begin(), register_maps.end(),
                       constants.register_addend.begin(), addend_of);
        constants.lowest = negative ? 1 : 0;
        // Lanes of magnitudes, whose map is affine only while the step cannot wrap,
        // hold at most clean_limit; the others whatever the draws are.
        constants.highest =
            row.holds == lane_value::magnitude ? std::min(divisor - 1, clean_limit) : divisor - 1;
    }
}

// The setups of the last few kernels that ran on this thread, kept for the next calls,
// which most often draw under the same moduli, or a few in turn. A fill works on its
// own copy of its setup, so that nothing that runs between its draws on this thread,
// such as a signal handler that fills under another modulus, can change the constants
// it uses. A slot's version is odd while the slot is written; a copy whose slot
// changed version while it was made, as when a handler wrote the slot meanwhile, is
// thrown away. Only the same thread touches its slots, so fences against the
// compiler's reordering suffice.
struct setup_slot {
    std::atomic<std::uint32_t> version{0};
    lane_setup setup;
};
constexpr std::size_t setup_slots = 4;
thread_local std::array<setup_slot, setup_slots> setup_cache;
thread_local std::size_t next_slot = 0;

bool describes(const lane_setup& setup, vector_unit unit, lane_kind kind, std::uint32_t divisor) {
    return setup.unit == unit && setup.divisor == divisor && setup.for_positive.kind == kind;
}

// Copies `from` into `copy`: whole for the stretch lanes, and for the other kernels only the
// constants before the stretch lanes' maps, which they do not read, so that a short fill
// copies a few words.
void copy_setup(const lane_setup& from, lane_setup& copy) {
    copy.unit = from.unit;
    copy.divisor = from.divisor;
    const std::size_t size = from.for_positive.kind == lane_kind::stretch
                                 ? sizeof(lane_constants)
                                 : offsetof(lane_constants, lane_factor);
    std::memcpy(&copy.for_positive, &from.for_positive, size);
    std::memcpy(&copy.for_negative, &from.for_negative, size);
}

// Writes into `fresh` the setup of `row`'s kernel under `divisor` on `unit`.
void setup_for(vector_unit unit, const kernel_row& row, std::uint32_t divisor, std::size_t width,
               lane_setup& fresh) {
    const lane_kind kind = row.kind;
    constexpr auto relaxed = std::memory_order_relaxed;
    for (setup_slot& slot : setup_cache) {
        const std::uint32_t version = slot.version.load(relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (version % 2 == 0 && describes(slot.setup, unit, kind, divisor)) {
            copy_setup(slot.setup, fresh);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (slot.version.load(relaxed) == version) {
                return;
            }
        }
    }
    prepare(fresh, unit, row, divisor, width);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): below setup_slots
    setup_slot& slot = setup_cache[next_slot];
    next_slot = (next_slot + 1) % setup_slots;
    const std::uint32_t version = slot.version.load(relaxed);
    // An odd version is a write that this call interrupted: that one finishes it.
    if (version % 2 == 0) {
        slot.version.store(version + 1, relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.setup = fresh;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.version.store(version + 2, relaxed);
    }
}

} // namespace

namespace pseudo_random_internal {

bool lane_constants_for(vector_unit unit, std::uint32_t divisor, std::size_t draws, bool negative,
                        lane_constants& constants) {
    const kernel_row* row = kernel_row_for(divisor, draws, lanes_of(unit).word_products);
    // Only lanes of magnitudes come in two signs; the others take draws of either sign,
    // as lanes of the positive sign.
    if (unit == vector_unit::none || row == nullptr ||
        (negative && row->holds != lane_value::magnitude)) {
        return false;
    }
    lane_setup setup;
    prepare(setup, unit, *row, divisor, register_lanes(row->kind, lanes_of(unit).vector_bytes));
    constants = constants_of(setup, negative);
    return true;
}

bool has_cached_setup(vector_unit unit, std::uint32_t divisor) {
    return std::any_of(setup_cache.begin(), setup_cache.end(), [unit, divisor](const auto& slot) {
        return slot.setup.unit == unit && slot.setup.divisor == divisor;
    });
}

std::int32_t fill_from(std::int32_t state, std::int32_t* out, std::size_t count,
                       std::int32_t modulus, vector_unit unit) {
    const std::uint32_t divisor = magnitude(modulus);
    const kernel_row* row = kernel_row_for(divisor, count, lanes_of(unit).word_products);
    if (unit == vector_unit::none || row == nullptr) {
        return fill_scalar(state, out, count, modulus);
    }
    const std::size_t width = register_lanes(row->kind, lanes_of(unit).vector_bytes);
    const std::size_t block = width * lane_registers;
    if (count < 2 * block) {
        return fill_scalar(state, out, count, modulus);
    }
    lane_setup setup;
    setup_for(unit, *row, divisor, width, setup);
    const scalar_kind step = scalar_row_for(divisor).kind;
    const std::uint64_t reciprocal = reciprocal_of(divisor);
    std::size_t index = 0;
    while (count - index >= 2 * block) {
        // The first register's draws in sequence, then the lanes, of the first one's sign.
        const std::size_t start = index;
        for (std::size_t lane = 0; lane < width; ++lane) {
            state = any_step(step, state, divisor, reciprocal);
            put(out, index++, state);
        }
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): start < count
        const bool negative = out[start] < 0 && row->holds == lane_value::magnitude;
        const lane_constants& constants = constants_of(setup, negative);
        const std::size_t reached =
            // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): start < count
            start + lanes_of(unit).fill(constants, &out[start], count - start, width);
        if (reached > index) {
            index = reached;
            state = out[index - 1]; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
            continue;
        }
        // Where the lanes cannot start, a block in sequence before they try again.
        for (const std::size_t end = std::min(count, index + block); index < end; ++index) {
            state = any_step(step, state, divisor, reciprocal);
            put(out, index, state);
        }
    }
    for (; index < count; ++index) {
        state = any_step(step, state, divisor, reciprocal);
        put(out, index, state);
    }
    return state;
}

} // namespace pseudo_random_internal
