// The fill's scalar paths: the steps of pseudo_random_next with the state in a register,
// the divisor's reciprocal found once, and, where the step is an affine map modulo
// m = |modulus|, on `scalar_lanes` independent lanes. Why each path gives the same
// numbers:
// - Modulus 0: the step is x -> 71x + 19 modulo 2^32, for every state.
// - Once |state| < m <= no_wrap_limit, 71 * state + 19 cannot wrap. A state x >= 0
//   then steps to (71x + 19) mod m >= 0, and a state -t < 0 to -((71t - 19) mod m):
//   each an affine map modulo m, the second until t reaches 0, where the first takes
//   over for good. A draw leaves |state| < m, so only a seed can lie outside.
// - k steps of an affine map modulo m are one affine map modulo m, whose constants are
//   below m: k = scalar_lanes independent chains, each k draws apart, give the draws in
//   turn. For m <= lane_limit its sums stay below 2^32, as the reciprocal needs; a mask
//   needs no bound.
// The reductions themselves are in pseudo_random_internal.hpp.
#include <array>
#include <cstddef>
#include <cstdint>

#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"
#include "pseudo_random_scalar.hpp"

using namespace pseudo_random_arithmetic;
using namespace pseudo_random_internal;

namespace {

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

// As fill_sequential, then, once `scalar_lanes` draws are known, on the lanes: the
// draw at `index` is `jump` of the draw at index - scalar_lanes.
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

} // namespace

namespace pseudo_random_internal {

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

} // namespace pseudo_random_internal
