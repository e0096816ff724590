// The fill's arithmetic checked over every input, for a set of divisors: each step
// that reduces a sum from any state, over all 2^32 sums, and the fill itself from every
// state in (-divisor, divisor), on the lanes where they apply. Too long for the quick
// suite: the target check-fill-exhaustive runs it.
//
// Every value is compared with the draw's own definition: the sum wrapped to 32 bits,
// then a remainder that takes the sum's sign. Over the sums that definition is
// followed incrementally, without a division per sum.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <thread>
#include <vector>

#include "pseudo_random.hpp"
#include "pseudo_random_internal.hpp"
#include "pseudo_random_lanes.hpp"

namespace {

namespace arithmetic = pseudo_random_arithmetic;

using arithmetic::lane_limit;
using arithmetic::no_wrap_limit;
// Enough draws to go through the scalar lanes.
constexpr std::size_t lanes_checked = 2 * arithmetic::scalar_lanes + 1;
#ifdef __SIZEOF_INT128__
constexpr bool wide_product = true;
#else
constexpr bool wide_product = false;
#endif

namespace internal = pseudo_random_internal;

// The first and the last magnitude that a row of the kernels' table takes, and for a
// scalar row the bounds within it where its draws become affine and take lanes, each
// with the magnitude after it where the row takes that too.
template <typename kernel_row> std::vector<std::uint32_t> edges_of(const kernel_row& row) {
    std::uint32_t first = row.lowest;
    std::uint32_t last = row.highest;
    while (!internal::takes(row, first)) {
        ++first;
    }
    while (!internal::takes(row, last)) {
        --last;
    }
    return {first, last};
}
std::vector<std::uint32_t> edges_of(const internal::scalar_row& row) {
    std::vector<std::uint32_t> edges = edges_of<internal::scalar_row>(row);
    for (const std::uint32_t bound : {row.affine_highest, row.lanes_highest}) {
        for (const std::uint32_t divisor : {bound, bound + 1}) {
            if (bound != 0 && internal::takes(row, divisor)) {
                edges.push_back(divisor);
            }
        }
    }
    return edges;
}

// The edges of every row in `rows`, with `inside`, in order and each once.
template <typename rows_type>
std::vector<std::uint32_t> divisors_of(const rows_type& rows,
                                       std::initializer_list<std::uint32_t> inside) {
    std::vector<std::uint32_t> found(inside);
    for (const auto& row : rows) {
        const std::vector<std::uint32_t> edges = edges_of(row);
        found.insert(found.end(), edges.begin(), edges.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The divisors of the steps from any state: the edges of the scalar rows (but 0 and
// 1, which need no reduction), and small and large ones, the first divisor that a
// 32-bit reciprocal would fail and the one after, numbers between, and the powers of
// two whose step the residue kernel's check takes as its reference.
std::vector<std::uint32_t> step_divisors() {
    std::vector<std::uint32_t> found =
        divisors_of(internal::scalar_rows, {3, 7, 1000, 7812, 7813, 65535, 16777217, 123456789,
                                            1500000001, 2147483647, 256, 33554432, 1073741824});
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](std::uint32_t divisor) { return divisor < 2; }),
                found.end());
    return found;
}

// The draw's definition, as pseudo_random_next computes it.
std::int32_t reference_step(std::int32_t state, std::int32_t modulus) {
    const auto sum = static_cast<std::int32_t>(arithmetic::wrapped_sum(state));
    if (modulus == 0) {
        return sum;
    }
    return modulus == -1 ? 0 : sum % modulus;
}

// The inverse of 71 modulo 2^32: each Newton step doubles its correct low bits.
std::uint32_t inverse_of_multiplier() {
    std::uint32_t inverse = arithmetic::multiplier;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - arithmetic::multiplier * inverse;
    }
    return inverse;
}

// Checks `step` under `divisor` on the sums first_sum, first_sum + 1, ..., count of them, in
// the order of their signed values, from the states that give them. Returns the number
// of mismatches.
template <typename any_state_step>
std::uint64_t check_sums(std::uint32_t divisor, const any_state_step& step, std::int64_t first_sum,
                         std::int64_t count) {
    const std::uint32_t inverse = inverse_of_multiplier();
    auto sum = static_cast<std::uint32_t>(first_sum);
    auto state = static_cast<std::int32_t>((sum - arithmetic::increment) * inverse);
    // The remainder of |sum| while the sum is negative, of the sum from 0 on.
    const std::int64_t size = first_sum < 0 ? -first_sum : first_sum;
    auto remainder = static_cast<std::uint32_t>(size % std::int64_t{divisor});
    bool negative = first_sum < 0;
    std::uint64_t mismatches = 0;
    for (std::int64_t checked = 0; checked < count; ++checked) {
        const std::int32_t expected = arithmetic::to_signed(negative ? 0U - remainder : remainder);
        const std::int32_t remainder_found = step(state);
        if (remainder_found != expected) {
            if (mismatches++ < 5) {
                std::printf("divisor %" PRIu32 ", state %" PRId32 ": %" PRId32 ", expected %" PRId32
                            "\n",
                            divisor, state, remainder_found, expected);
            }
        }
        // The next sum: |sum| falls by 1 while negative, rises by 1 from 0 on.
        ++sum;
        state = arithmetic::to_signed(static_cast<std::uint32_t>(state) + inverse);
        if (negative) {
            remainder = remainder == 0 ? divisor - 1 : remainder - 1;
            negative = sum != 0;
        } else {
            remainder = remainder + 1 == divisor ? 0 : remainder + 1;
        }
    }
    return mismatches;
}

// Checks fills from every state in [first, first + count), and the state each leaves,
// against the draws' definition.
std::uint64_t check_states(std::int32_t modulus, std::int64_t first, std::int64_t count,
                           std::size_t draws) {
    std::vector<std::int32_t> filled(draws);
    std::uint64_t mismatches = 0;
    for (std::int64_t checked = 0; checked < count; ++checked) {
        const auto seed = static_cast<std::int32_t>(first + checked);
        const std::int32_t left = pseudo_random_internal::fill_from(
            seed, filled.data(), draws, modulus, pseudo_random_internal::vector_unit::none);
        std::int32_t state = seed;
        std::size_t draw = 0;
        for (; draw < draws; ++draw) {
            state = reference_step(state, modulus);
            if (filled[draw] != state) {
                break;
            }
        }
        if ((draw < draws || left != state) && mismatches++ < 5) {
            if (draw < draws) {
                std::printf("modulus %" PRId32 ", seed %" PRId32 ", draw %zu: %" PRId32
                            ", expected %" PRId32 "\n",
                            modulus, seed, draw + 1, filled[draw], state);
            } else {
                std::printf("modulus %" PRId32 ", seed %" PRId32
                            ": the state after the fill is %" PRId32 ", expected %" PRId32 "\n",
                            modulus, seed, left, state);
            }
        }
    }
    return mismatches;
}

// Runs `check(first, count)` over [begin, end) split among `workers` threads, and adds
// up their mismatches.
template <typename checker>
std::uint64_t in_parallel(std::int64_t begin, std::int64_t end, unsigned workers,
                          const checker& check) {
    std::vector<std::uint64_t> mismatches(workers);
    std::vector<std::thread> threads;
    const std::int64_t share = (end - begin + workers - 1) / std::int64_t{workers};
    for (unsigned worker = 0; worker < workers; ++worker) {
        const std::int64_t first = begin + share * std::int64_t{worker};
        const std::int64_t count = std::min(share, end - first);
        threads.emplace_back([&check, &mismatches, worker, first, count] {
            mismatches[worker] = count > 0 ? check(first, count) : 0;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::uint64_t total = 0;
    for (const std::uint64_t count : mismatches) {
        total += count;
    }
    return total;
}

// Whether the fill's step from any state under `divisor` takes the high product.
bool steps_through_high_product(std::uint32_t divisor) {
    return internal::scalar_row_for(divisor).kind == internal::scalar_kind::reciprocal;
}

// Checks the step that the fill takes from any state under `divisor`, over all 2^32
// sums.
std::uint64_t check_step(std::uint32_t divisor, unsigned workers) {
    const auto check = [divisor, workers](const auto& step) {
        return in_parallel(INT32_MIN, std::int64_t{INT32_MAX} + 1, workers,
                           [divisor, &step](std::int64_t first, std::int64_t count) {
                               return check_sums(divisor, step, first, count);
                           });
    };
    switch (internal::scalar_row_for(divisor).kind) {
    case internal::scalar_kind::mask:
        return check(
            [divisor](std::int32_t state) { return arithmetic::mask_step(state, divisor - 1); });
    case internal::scalar_kind::large:
        return check(
            [divisor](std::int32_t state) { return arithmetic::large_step(state, divisor); });
    default:
        break;
    }
    const std::uint64_t reciprocal = arithmetic::reciprocal_of(divisor);
    return check([divisor, reciprocal](std::int32_t state) {
        return arithmetic::reciprocal_step(state, reciprocal, divisor);
    });
}

// The unit's name in the table of units.
const char* name_of(internal::vector_unit unit) {
    std::size_t count = 0;
    const internal::vector_unit_row* rows = internal::built_units(count);
    for (std::size_t index = 0; index < count; ++index) {
        if (rows[index].unit == unit) { // NOLINT(*-pointer-arithmetic): below the count
            return rows[index].name;    // NOLINT(*-pointer-arithmetic): below the count
        }
    }
    return "none";
}

// The divisors of the vector kernels: the edges of their rows, and within them powers
// of two, small moduli, those around the scalar lanes' bound, 1,000,000, the last
// divisor whose steps cannot wrap and the first whose can, and a prime near 2^25.
std::vector<std::uint32_t> lane_divisors() {
    return divisors_of(internal::kernel_rows,
                       {256, 7, 1000, 4093, 65535, 65537, 1000000, 30246249, 30246250, 33554429});
}

// Whether the lanes hold unreduced sums, words modulo 2^32: under 0, and near 2^31,
// where a block of them passes only if each lies in (-divisor, divisor).
bool on_words(const internal::lane_constants& constants) {
    return internal::kernel_row_of(constants.kind).holds == internal::lane_value::sum;
}

// Checks both maps of `unit`'s lanes under `divisor`, of the given sign, over every
// magnitude t in [first, first + count) that a lane may hold, against
// (factor * t + addend) mod divisor; on words, over every state x in that range, of
// either sign, against factor * x + addend modulo 2^32. Returns the number of mismatches.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one loop over the states, as it reads
std::uint64_t check_lanes(internal::vector_unit unit, std::uint32_t divisor, std::size_t draws,
                          bool negative, std::int64_t first, std::int64_t count) {
    internal::lane_constants constants{};
    if (!internal::lane_constants_for(unit, divisor, draws, negative, constants)) {
        return 0;
    }
    const bool holds_words = on_words(constants);
    const bool wrapping = !internal::kernel_row_of(constants.kind).modulo_divisor;
    const std::uint64_t period = wrapping ? std::uint64_t{1} << 32U : divisor;
    constexpr std::size_t chunk = 4096;
    constexpr auto chunk_states = static_cast<std::int64_t>(chunk);
    std::vector<std::int32_t> given(chunk);
    std::vector<std::int32_t> out(chunk);
    std::uint64_t mismatches = 0;
    for (const bool short_map : {true, false}) {
        const std::uint64_t factor = short_map ? constants.short_factor : constants.long_factor;
        const std::uint64_t addend = short_map ? constants.short_addend : constants.long_addend;
        for (std::int64_t start = first; start < first + count; start += chunk_states) {
            const auto filled =
                static_cast<std::size_t>(std::min<std::int64_t>(chunk, first + count - start));
            for (std::size_t index = 0; index < chunk; ++index) {
                // Past the range, the chunk repeats its first magnitude.
                const std::int64_t magnitude =
                    index < filled ? start + static_cast<std::int64_t>(index) : start;
                given[index] = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
            }
            internal::lanes_of(unit).step(constants, short_map, given.data(), out.data(), chunk);
            for (std::size_t index = 0; index < filled; ++index) {
                const auto magnitude = static_cast<std::uint64_t>(start) + index;
                const std::uint64_t value = (factor * magnitude + addend) % period;
                auto expected = holds_words ? std::int64_t{static_cast<std::int32_t>(value)}
                                            : static_cast<std::int64_t>(value % divisor);
                if (negative) {
                    expected = -expected;
                }
                if (out[index] != expected && mismatches++ < 5) {
                    std::printf("lanes %s, divisor %" PRIu32 ", %s map, state %" PRId32 ": %" PRId32
                                ", expected %" PRId64 "\n",
                                name_of(unit), divisor, short_map ? "short" : "long", given[index],
                                out[index], expected);
                }
            }
        }
    }
    return mismatches;
}

// Whether a lane holding `mapped` holds the draw `state`: the residue kernel's lanes
// hold the draws modulo the divisor, the others the draws.
bool held(const internal::lane_constants& constants, std::int32_t state, std::int32_t mapped) {
    if (internal::kernel_row_of(constants.kind).holds == internal::lane_value::residue) {
        return (static_cast<std::uint32_t>(state) & (constants.divisor - 1)) ==
               static_cast<std::uint32_t>(mapped);
    }
    return state == mapped;
}

// Whether x -> (factor * x + addend) mod divisor, on magnitudes of the lanes' sign, is
// `steps` draws from each of a few states, where each state it starts a step from lies in
// the lanes' [lowest, highest].
bool map_is_the_draws(const internal::lane_constants& constants, std::uint64_t factor,
                      std::uint64_t addend, std::size_t steps) {
    const std::uint32_t divisor = constants.divisor;
    for (const std::uint32_t magnitude : {1U, 2U, divisor / 2, divisor - 1}) {
        auto state = static_cast<std::int32_t>(constants.negative ? 0U - magnitude : magnitude);
        bool holds = true;
        for (std::size_t step = 0; step < steps; ++step) {
            const std::uint32_t size = arithmetic::magnitude(state);
            holds = holds && size >= constants.lowest && size <= constants.highest;
            state = reference_step(state, static_cast<std::int32_t>(divisor));
        }
        if (holds && arithmetic::magnitude(state) != (factor * magnitude + addend) % divisor) {
            return false;
        }
    }
    return true;
}

// Whether the stretch lanes' maps from the draw before their first stretches, to each
// lane's first one, are the draws'.
bool stretch_maps_are_the_draws(const internal::lane_constants& constants, std::size_t width) {
    for (std::size_t lane = 0; lane < width; ++lane) {
        for (std::size_t row = 0; row < internal::lane_registers; ++row) {
            // Lane `lane` of register `row`, as the kernel composes them.
            const std::uint64_t divisor = constants.divisor;
            const std::uint64_t factor = std::uint64_t{constants.register_factor.at(row)} *
                                         constants.lane_factor.at(lane) % divisor;
            const std::uint64_t addend =
                (std::uint64_t{constants.register_factor.at(row)} * constants.lane_addend.at(lane) +
                 constants.register_addend.at(row)) %
                divisor;
            if (!map_is_the_draws(constants, factor, addend,
                                  (row * width + lane) * internal::stretch_draws)) {
                return false;
            }
        }
    }
    return true;
}

// Whether the constants of the maps are the draws' own: from a few states, the map's
// value against that many steps of the definition; on words, of the sum wrapped to 32
// bits, which the lanes hold whatever the divisor.
bool constants_are_the_draws(internal::vector_unit unit, std::uint32_t divisor, std::size_t draws,
                             bool negative) {
    internal::lane_constants constants{};
    if (!internal::lane_constants_for(unit, divisor, draws, negative, constants)) {
        return true;
    }
    const std::size_t vector_bytes = internal::lanes_of(unit).vector_bytes;
    const std::size_t width = internal::register_lanes(constants.kind, vector_bytes);
    if (constants.kind == internal::lane_kind::stretch &&
        !stretch_maps_are_the_draws(constants, width)) {
        std::printf("lanes %s, divisor %" PRIu32 ": the stretches' maps are wrong\n", name_of(unit),
                    divisor);
        return false;
    }
    const auto modulus = on_words(constants) ? 0 : static_cast<std::int32_t>(divisor);
    for (const std::uint32_t magnitude : {1U, 2U, divisor / 2, divisor - 1}) {
        for (const bool short_map : {true, false}) {
            const std::size_t steps = internal::map_draws(constants.kind, vector_bytes, short_map);
            auto state = static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
            std::int32_t mapped = 0;
            std::vector<std::int32_t> given(width, state);
            std::vector<std::int32_t> out(width);
            internal::lanes_of(unit).step(constants, short_map, given.data(), out.data(), width);
            mapped = out[0];
            // The map holds while each state it starts a step from lies in
            // [lowest, highest], in magnitude.
            bool holds = true;
            for (std::size_t step = 0; step < steps; ++step) {
                const std::uint32_t size = arithmetic::magnitude(state);
                holds = holds && ((size >= constants.lowest && size <= constants.highest) ||
                                  on_words(constants));
                state = reference_step(state, modulus);
            }
            if (holds && !held(constants, state, mapped)) {
                std::printf("lanes %s, divisor %" PRIu32 ": the %s map's constants are wrong\n",
                            name_of(unit), divisor, short_map ? "short" : "long");
                return false;
            }
        }
    }
    return true;
}

// The residue kernel's draws from its residues, on `unit`: from each state in
// [first, first + count), of either sign, a block of the unit's draws after it, settled
// from the state and the residues of those draws, each compared with the step from the
// one before, by mask_step, which the steps' check has compared with the definition over
// all sums for 2^25 and 2^30. Under the row's lowest magnitude that is every state;
// under a larger one, as many states as there, one in an odd stride, so that their
// residues take every value of their low bits. Returns the number of mismatches.
std::uint64_t check_settle(internal::vector_unit unit, std::uint32_t divisor, std::int64_t first,
                           std::int64_t count) {
    internal::lane_constants constants{};
    if (!internal::lane_constants_for(unit, divisor, SIZE_MAX, false, constants) ||
        internal::kernel_row_of(constants.kind).holds != internal::lane_value::residue) {
        return 0;
    }
    const std::uint32_t mask = divisor - 1;
    const std::int64_t stride = (divisor / internal::kernel_row_of(constants.kind).lowest) | 1U;
    const std::size_t block =
        internal::register_lanes(constants.kind, internal::lanes_of(unit).vector_bytes) *
        internal::lane_registers;
    std::vector<std::int32_t> draws(block + 1);
    std::uint64_t mismatches = 0;
    for (std::int64_t state = first; state < first + count; state += stride) {
        // The state, and the residues that the lanes hold: each the last one's step
        // masked, as the divisor divides 2^32.
        draws[0] = static_cast<std::int32_t>(state);
        for (std::size_t index = 1; index < draws.size(); ++index) {
            draws[index] =
                static_cast<std::int32_t>(arithmetic::wrapped_sum(draws[index - 1]) & mask);
        }
        internal::lanes_of(unit).settle(constants, draws.data(), 1, draws.size());
        for (std::size_t index = 1; index < draws.size(); ++index) {
            const std::int32_t expected = arithmetic::mask_step(draws[index - 1], mask);
            if (draws[index] != expected) {
                if (mismatches++ < 5) {
                    std::printf("lanes %s, divisor %" PRIu32 ", state %" PRId64
                                ", draw %zu: %" PRId32 ", expected %" PRId32 "\n",
                                name_of(unit), divisor, state, index, draws[index], expected);
                }
                break;
            }
        }
    }
    return mismatches;
}

} // namespace

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the checks in turn, as they read
int main() {
    const unsigned workers = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
    // The definition that the checks compare with is the draw's.
    pseudo_random_seed(-5);
    if (pseudo_random_next(256) != reference_step(-5, 256)) {
        std::puts("the reference step is not the draw");
        return 1;
    }
    std::uint64_t mismatches = 0;
    for (const std::uint32_t divisor : step_divisors()) {
        const std::uint64_t before = mismatches;
        // Built without the 128-bit type, this program checks only the steps through
        // the high product, the one part built otherwise: it links the same library.
        if (!wide_product && !steps_through_high_product(divisor)) {
            continue;
        }
        mismatches += check_step(divisor, workers);
        // Where the steps from (-divisor, divisor) cannot wrap, the fill from each of
        // those states, through the lanes where they apply; from other states its first
        // step is the one just checked.
        if (wide_product && divisor <= no_wrap_limit) {
            const auto modulus = static_cast<std::int32_t>(divisor);
            const std::size_t draws = divisor <= lane_limit ? lanes_checked : 1;
            mismatches += in_parallel(1 - std::int64_t{divisor}, divisor, workers,
                                      [modulus, draws](std::int64_t first, std::int64_t count) {
                                          return check_states(modulus, first, count, draws);
                                      });
        }
        std::printf("divisor %" PRIu32 ": %s\n", divisor,
                    mismatches == before ? "exact" : "MISMATCH");
    }
    // The vector kernels, on every unit that this processor has.
    if (wide_product) {
        std::size_t unit_count = 0;
        const internal::vector_unit_row* const units = internal::built_units(unit_count);
        // NOLINTNEXTLINE(*-pointer-arithmetic): the table and its count
        for (const internal::vector_unit_row& row : std::vector(units, units + unit_count)) {
            const internal::vector_unit unit = row.unit;
            if (!internal::runs_on_this_machine(unit)) {
                std::printf("lanes %s: not on this processor\n", name_of(unit));
                continue;
            }
            for (const std::uint32_t divisor : lane_divisors()) {
                const std::uint64_t before = mismatches;
                // The kernels of the shortest and of the longest fills, where they differ.
                internal::lane_constants shortest{};
                const bool short_lanes =
                    internal::lane_constants_for(unit, divisor, 0, false, shortest);
                for (const std::size_t draws : {std::size_t{0}, SIZE_MAX}) {
                    internal::lane_constants constants{};
                    const bool holds_words =
                        internal::lane_constants_for(unit, divisor, draws, false, constants) &&
                        on_words(constants);
                    if (draws != 0 && short_lanes && constants.kind == shortest.kind) {
                        continue;
                    }
                    for (const bool negative : {false, true}) {
                        // Words take every state, with the one set of constants that the
                        // fill gives them; the others each magnitude that a lane of that
                        // sign may hold.
                        if (holds_words && negative) {
                            continue;
                        }
                        if (!constants_are_the_draws(unit, divisor, draws, negative)) {
                            ++mismatches;
                        }
                        mismatches += in_parallel(
                            holds_words ? std::int64_t{INT32_MIN} : std::int64_t{negative ? 1 : 0},
                            holds_words ? std::int64_t{1} << 31U : std::int64_t{divisor}, workers,
                            [unit, divisor, draws, negative](std::int64_t first,
                                                             std::int64_t count) {
                                return check_lanes(unit, divisor, draws, negative, first, count);
                            });
                    }
                }
                mismatches += in_parallel(1 - std::int64_t{divisor}, divisor, workers,
                                          [unit, divisor](std::int64_t first, std::int64_t count) {
                                              return check_settle(unit, divisor, first, count);
                                          });
                std::printf("lanes %s, divisor %" PRIu32 ": %s\n", name_of(unit), divisor,
                            mismatches == before ? "exact" : "MISMATCH");
            }
        }
    }
    return mismatches == 0 ? 0 : 1;
}
