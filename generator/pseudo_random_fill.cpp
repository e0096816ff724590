// Many draws in one call: the steps of pseudo_random_next with the state in a register,
// the divisor's reciprocal found once, and, where the step is an affine map modulo
// m = |modulus|, on independent lanes. Why each path gives the same numbers:
// - Modulus 0: the step is x -> 71x + 19 modulo 2^32, for every state.
// - Once |state| < m <= no_wrap_limit, 71 * state + 19 cannot wrap. A state x >= 0
//   then steps to (71x + 19) mod m >= 0, and a state -t < 0 to -((71t - 19) mod m):
//   each an affine map modulo m, the second until t reaches 0, where the first takes
//   over for good. A draw leaves |state| < m, so only a seed can lie outside.
// - `scalar_lanes` steps of an affine map modulo m are one affine map modulo m, whose
//   constants are below m: `scalar_lanes` independent chains, each `scalar_lanes` draws apart, give
//   the draws in turn. For m <= lane_limit its sums stay below 2^32, as the reciprocal
//   needs; a mask needs no bound.
// The reductions themselves are in pseudo_random_internal.hpp.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"
#include "pseudo_random_lanes.hpp"

using namespace pseudo_random_arithmetic;
using namespace pseudo_random_internal;

namespace {

// The fill's limits (no_wrap_limit, lane_limit, lanes...) are pseudo_random_internal.hpp's.
constexpr std::uint64_t word_period = std::uint64_t{1} << half_bits;

// `out` is the caller's array of `count` draws; every index stays below `count`.
void put(std::int32_t* out, std::size_t index, std::int32_t value) {
    out[index] = value; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

// The factor and addend of `steps` steps of x -> 71x + addend modulo `period`, for
// addend <= 2^32. Each is reduced only before a step that could take it past 64 bits
// (71 * 2^56 + 2^32 < 2^64), so that the few steps of a short fill cost two divisions.
void compose(std::uint64_t period, std::uint64_t addend, std::size_t steps,
             std::uint32_t& factor_out, std::uint32_t& addend_out) {
    constexpr std::uint64_t reduce_from = std::uint64_t{1} << 56U;
    std::uint64_t factor = 1;
    std::uint64_t sum = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        factor = (factor < reduce_from ? factor : factor % period) * multiplier;
        sum = (sum < reduce_from ? sum : sum % period) * multiplier + addend;
    }
    factor_out = static_cast<std::uint32_t>(factor % period);
    addend_out = static_cast<std::uint32_t>(sum % period);
}

// Draws out[begin, count) from `state`, `step` being one draw.
template <typename map>
std::int32_t fill_sequential(std::uint32_t state, std::int32_t* out, std::size_t begin,
                             std::size_t count, const map& step) {
    for (std::size_t index = begin; index < count; ++index) {
        state = apply(step, state);
        put(out, index, to_signed(state));
    }
    return to_signed(state);
}

// As fill_sequential, then, once `scalar_lanes` draws are known, on the lanes: the draw at
// `index` is `jump` of the draw at index - lanes.
template <typename map>
std::int32_t fill_lanes(std::uint32_t state, std::int32_t* out, std::size_t begin,
                        std::size_t count, const map& step, const map& jump) {
    if (count - begin <= scalar_lanes) {
        return fill_sequential(state, out, begin, count, step);
    }
    std::array<std::uint32_t, scalar_lanes> lane{};
    std::size_t index = begin;
    for (std::uint32_t& value : lane) {
        state = apply(step, state);
        value = state;
        put(out, index++, to_signed(state));
    }
    for (; count - index >= scalar_lanes; index += scalar_lanes) {
        std::size_t offset = index;
        for (std::uint32_t& value : lane) {
            value = apply(jump, value);
            put(out, offset++, to_signed(value));
        }
    }
    state = lane.back();
    for (const std::uint32_t value : lane) {
        if (index == count) {
            break;
        }
        state = apply(jump, value);
        put(out, index++, to_signed(state));
    }
    return to_signed(state);
}

// Draws out[begin, count) from a state with |state| < m <= no_wrap_limit: a negative
// state -t by `negative` on t until t reaches 0, then by `positive`, and on the lanes
// by `jump` when one is given.
template <typename map>
std::int32_t fill_affine(std::int32_t state, std::int32_t* out, std::size_t begin,
                         std::size_t count, const map& positive, const map& negative,
                         const map* jump) {
    std::size_t index = begin;
    auto value = static_cast<std::uint32_t>(state);
    if (state < 0) {
        std::uint32_t negated = 0U - value;
        for (; negated != 0; ++index) {
            if (index == count) {
                return to_signed(0U - negated);
            }
            negated = apply(negative, negated);
            put(out, index, to_signed(0U - negated));
        }
        value = 0;
    }
    return jump != nullptr ? fill_lanes(value, out, index, count, positive, *jump)
                           : fill_sequential(value, out, index, count, positive);
}

// Draws under a divisor <= no_wrap_limit through the maps that `make` builds from a
// factor and an addend, on the lanes if `use_lanes`; `step` is one draw from any
// state, which brings a seed outside (-divisor, divisor) in.
template <typename any_step, typename map_maker>
std::int32_t fill_in_regime(std::int32_t state, std::int32_t* out, std::size_t count,
                            std::uint32_t divisor, const any_step& step, const map_maker& make,
                            bool use_lanes, std::uint64_t period) {
    std::size_t begin = 0;
    if (magnitude(state) >= divisor) {
        state = step(state);
        put(out, begin++, state);
    }
    const auto positive = make(multiplier, increment);
    const auto negative = make(multiplier, 0 - std::uint64_t{increment});
    std::uint32_t factor = 0;
    std::uint32_t addend = 0;
    compose(period, increment, scalar_lanes, factor, addend);
    const auto jump = make(factor, addend);
    return fill_affine(state, out, begin, count, positive, negative, use_lanes ? &jump : nullptr);
}

// Draws out[0, count) by `step`, one draw from any state.
template <typename any_step>
std::int32_t fill_each(std::int32_t state, std::int32_t* out, std::size_t count,
                       const any_step& step) {
    for (std::size_t index = 0; index < count; ++index) {
        state = step(state);
        put(out, index, state);
    }
    return state;
}

// The fill on the scalar paths alone, by the scalar row of `modulus`.
std::int32_t fill_scalar(std::int32_t state, std::int32_t* out, std::size_t count,
                         std::int32_t modulus) {
    if (count == 0) {
        return state;
    }
    const std::uint32_t divisor = magnitude(modulus);
    const scalar_row& row = scalar_row_for(divisor);
    const bool affine = divisor <= row.affine_highest;
    const bool on_lanes = divisor <= row.lanes_highest;
    switch (row.kind) {
    case scalar_kind::wrap: {
        std::uint32_t factor = 0;
        std::uint32_t addend = 0;
        compose(word_period, increment, scalar_lanes, factor, addend);
        return fill_lanes(static_cast<std::uint32_t>(state), out, 0, count,
                          make_map(multiplier, increment, UINT32_MAX),
                          make_map(factor, addend, UINT32_MAX));
    }
    case scalar_kind::zero:
        return fill_each(state, out, count, [](std::int32_t) { return 0; });
    case scalar_kind::mask: {
        const std::uint32_t mask = divisor - 1;
        const auto step = [mask](std::int32_t value) { return mask_step(value, mask); };
        if (!affine) {
            return fill_each(state, out, count, step);
        }
        const auto make = [mask](std::uint32_t factor, std::uint64_t addend) {
            return make_map(factor, addend, mask);
        };
        return fill_in_regime(state, out, count, divisor, step, make, on_lanes, word_period);
    }
    case scalar_kind::large:
        return fill_each(state, out, count,
                         [divisor](std::int32_t value) { return large_step(value, divisor); });
    case scalar_kind::reciprocal:
        break;
    }
    const std::uint64_t reciprocal = reciprocal_of(divisor);
    const auto step = [reciprocal, divisor](std::int32_t value) {
        return reciprocal_step(value, reciprocal, divisor);
    };
    if (!affine) {
        return fill_each(state, out, count, step);
    }
    const auto make = [reciprocal, divisor](std::uint32_t factor, std::uint64_t addend) {
        return make_map(factor, addend, reciprocal, divisor);
    };
    return fill_in_regime(state, out, count, divisor, step, make, on_lanes, divisor);
}

// One draw from any state under `divisor`, by the scalar step of its row.
std::int32_t any_step(scalar_kind kind, std::int32_t state, std::uint32_t divisor,
                      std::uint64_t reciprocal) {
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

// The constants of a kernel on a unit, for both signs of its lanes.
struct lane_setup {
    vector_unit unit = vector_unit::none;
    std::uint32_t divisor = 0;
    lane_constants for_positive{};
    lane_constants for_negative{};
};

// The constants of the lanes whose states have that sign.
const lane_constants& constants_of(const lane_setup& setup, bool negative) {
    return negative ? setup.for_negative : setup.for_positive;
}

// x modulo `period`, which is at most 2^32: 2^32 by a mask rather than a division.
std::uint64_t reduce(std::uint64_t value, std::uint64_t period) {
    return period == word_period ? value & (word_period - 1) : value % period;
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

lane_setup setup_for(vector_unit unit, const kernel_row& row, std::uint32_t divisor,
                     std::size_t width) {
    const lane_kind kind = row.kind;
    constexpr auto relaxed = std::memory_order_relaxed;
    for (setup_slot& slot : setup_cache) {
        const std::uint32_t version = slot.version.load(relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (version % 2 == 0 && describes(slot.setup, unit, kind, divisor)) {
            const lane_setup copy = slot.setup;
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (slot.version.load(relaxed) == version) {
                return copy;
            }
        }
    }
    lane_setup fresh;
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
    return fresh;
}

} // namespace

namespace pseudo_random_internal {

bool lane_constants_for(vector_unit unit, std::uint32_t divisor, bool negative,
                        lane_constants& constants) {
    const kernel_row* row = kernel_row_for(divisor);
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
    const kernel_row* row = kernel_row_for(divisor);
    if (unit == vector_unit::none || row == nullptr) {
        return fill_scalar(state, out, count, modulus);
    }
    const std::size_t width = register_lanes(row->kind, lanes_of(unit).vector_bytes);
    const std::size_t block = width * lane_registers;
    if (count < 2 * block) {
        return fill_scalar(state, out, count, modulus);
    }
    const lane_setup setup = setup_for(unit, *row, divisor, width);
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
