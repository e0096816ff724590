// What one draw costs: the generator beside the same recurrence without its call
// and state, and beside the generators of the C and C++ standard libraries; and what
// a draw costs in bulk, through pseudo_random_fill.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "pseudo_random.hpp"
#include "pseudo_random_internal.hpp"
#include "pseudo_random_kernels.hpp"

namespace {

constexpr std::int32_t seed = 122;
constexpr std::int32_t demonstration_modulus = 256;
constexpr std::int32_t decimal_modulus = 1000;

// The moduli are taken from the benchmark's arguments, so that they are known only
// at run time, as they are to the generator.
std::int32_t modulus_of(const benchmark::State& state) {
    return static_cast<std::int32_t>(state.range(0));
}

// Signed 32-bit step with wrap-around, as the generator computes it.
std::int32_t recurrence(std::int32_t value) {
    constexpr std::uint32_t multiplier = 71;
    constexpr std::uint32_t increment = 19;
    return static_cast<std::int32_t>(multiplier * static_cast<std::uint32_t>(value) + increment);
}

void generator_draw(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(pseudo_random_next(modulus));
    }
}
BENCHMARK(generator_draw)->Arg(demonstration_modulus)->Arg(decimal_modulus);

// The same shape as the generator (an out-of-line call, a process-wide state and a
// runtime modulus) without its checks for the moduli 0 and -1.
std::int32_t plain_state = 0;
[[gnu::noinline]] std::int32_t plain_next(std::int32_t modulus) {
    plain_state = recurrence(plain_state) % modulus;
    return plain_state;
}

void plain_call_draw(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    plain_state = seed;
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(plain_next(modulus));
    }
}
BENCHMARK(plain_call_draw)->Arg(demonstration_modulus)->Arg(decimal_modulus);

// The floor: the recurrence inline, on a local state.
void inline_recurrence(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    std::int32_t value = seed;
    for ([[maybe_unused]] auto iteration : state) {
        value = recurrence(value) % modulus;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(inline_recurrence)->Arg(demonstration_modulus)->Arg(decimal_modulus);

template <typename Engine> void standard_engine(benchmark::State& state) {
    Engine engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the default seed keeps runs comparable
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(engine());
    }
}
BENCHMARK(standard_engine<std::minstd_rand>)->Name("std::minstd_rand");
BENCHMARK(standard_engine<std::mt19937>)->Name("std::mt19937");

void c_rand(benchmark::State& state) {
    const auto c_seed = static_cast<unsigned>(seed);
    std::srand(c_seed); // NOLINT(cert-msc32-c,cert-msc51-cpp): fixed, as for the others
    for ([[maybe_unused]] auto iteration : state) {
        const int value = std::rand(); // NOLINT(cert-msc30-c,cert-msc50-cpp): measured here
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(c_rand)->Name("rand()");

// An array of draws filled again and again: by pseudo_random_fill, by a loop of
// pseudo_random_next, and by the standard engines through std::generate. The counter
// per_draw is the time of one draw, of `draws` a call.
constexpr std::size_t array_size = 16384;
using draw_array = std::array<std::int32_t, array_size>;

void count_draws(benchmark::State& state, std::size_t draws = array_size) {
    state.counters["per_draw"] = benchmark::Counter(static_cast<double>(draws),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The array filled under `modulus`, once an iteration.
void fill_array_under(benchmark::State& state, std::int32_t modulus) {
    static draw_array draws{};
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        pseudo_random_fill(draws.data(), draws.size(), modulus);
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}

void fill_array(benchmark::State& state) { fill_array_under(state, modulus_of(state)); }

void next_loop_array(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    static draw_array draws{};
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        for (std::int32_t& draw : draws) {
            draw = pseudo_random_next(modulus);
        }
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}

// The floor of any fill: the same array written by memset, whose time per value the
// fill's is compared with in the same run.
void memset_array(benchmark::State& state) {
    static draw_array draws{};
    constexpr int byte_mask = 0xff;
    int value = 0;
    for ([[maybe_unused]] auto iteration : state) {
        std::memset(draws.data(), ++value & byte_mask, sizeof draws);
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}
BENCHMARK(memset_array);

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
// One modulus of each of the fill's ways, and the edges between them: 0, powers of two
// on lanes and in sequence, small moduli, negative ones, and the largest.
void bulk_moduli(benchmark::internal::Benchmark* benchmark) {
    for (const std::int32_t modulus :
         {0, demonstration_modulus, 65536, decimal_modulus, 7, -decimal_modulus, 65537, 1000000,
          30246249, 30246250, 1 << 26, int32_max, int32_min}) {
        benchmark->Arg(modulus);
    }
}
BENCHMARK(fill_array)->Apply(bulk_moduli);

// The powers of two whose lanes hold residues and take their signs from a scan, ±2^25
// to ±2^30, for the units and the loop; bulk_moduli has 2^26.
void residue_moduli(benchmark::internal::Benchmark* benchmark) {
    constexpr std::int64_t lowest = std::int64_t{1} << 25U;
    constexpr std::int64_t highest = std::int64_t{1} << 30U;
    constexpr std::int64_t in_bulk = std::int64_t{1} << 26U;
    for (std::int64_t modulus = lowest; modulus <= highest; modulus *= 2) {
        if (modulus != in_bulk) {
            benchmark->Arg(modulus);
        }
        benchmark->Arg(-modulus);
    }
}

// The fill on one vector unit, whichever the processor has: the scalar paths alone,
// the baseline's lanes (SSE2 on x86-64), AVX2 and AVX-512. Run where the unit runs.
template <pseudo_random_internal::vector_unit unit> void fill_array_on(benchmark::State& state) {
    if (!pseudo_random_internal::runs_on_this_machine(unit)) {
        state.SkipWithError("this processor does not have the unit");
        return;
    }
    const std::int32_t modulus = modulus_of(state);
    static draw_array draws{};
    std::int32_t value = seed;
    for ([[maybe_unused]] auto iteration : state) {
        value = pseudo_random_internal::fill_from(value, draws.data(), draws.size(), modulus, unit);
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::none>)
    ->Name("fill_array_scalar")
    ->Apply(bulk_moduli);
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::base>)
    ->Name("fill_array_base")
    ->Apply(bulk_moduli);
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::base>)
    ->Name("fill_array_base")
    ->Apply(residue_moduli);
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::avx2>)
    ->Name("fill_array_avx2")
    ->Apply(bulk_moduli);
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::avx2>)
    ->Name("fill_array_avx2")
    ->Apply(residue_moduli);
BENCHMARK(fill_array_on<pseudo_random_internal::vector_unit::avx512>)
    ->Name("fill_array_avx512")
    ->Apply(bulk_moduli);
BENCHMARK(next_loop_array)->Apply(bulk_moduli);
BENCHMARK(next_loop_array)->Apply(residue_moduli);

// The fill through each vector kernel of the table, under the first and the last
// magnitude that its row takes, on the unit the fill picks; the label names the kernel.
void fill_kernel(benchmark::State& state) {
    const auto& row =
        pseudo_random_internal::kernel_rows.at(static_cast<std::size_t>(state.range(0)));
    const bool first = state.range(1) == 0;
    std::uint32_t divisor = first ? row.lowest : row.highest;
    while (!pseudo_random_internal::takes(row, divisor)) {
        divisor = first ? divisor + 1 : divisor - 1;
    }
    state.SetLabel(std::string(row.name) + " " + std::to_string(divisor));
    fill_array_under(state, static_cast<std::int32_t>(divisor));
}
BENCHMARK(fill_kernel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, pseudo_random_internal::kernel_rows.size() - 1,
                                               1),
                   {0, 1}});

// Other small generators beside the fill, each reduced by the same modulus (its
// magnitude, the raw 32-bit output for 0): xoshiro128** and pcg32 (XSH RR, 64-bit
// state), written out here from their published definitions.
class xoshiro128_star_star {
  public:
    using result_type = std::uint32_t;
    std::uint32_t operator()() {
        constexpr unsigned multiply_rotation = 7;
        constexpr unsigned shift = 9;
        constexpr unsigned state_rotation = 11;
        const std::uint32_t result = std::rotl(words[1] * 5, multiply_rotation) * 9;
        const std::uint32_t shifted = words[1] << shift;
        words[2] ^= words[0];
        words[3] ^= words[1];
        words[1] ^= words[2];
        words[0] ^= words[3];
        words[2] ^= shifted;
        words[3] = std::rotl(words[3], state_rotation);
        return result;
    }

  private:
    std::array<std::uint32_t, 4> words{1, 2, 3, 4};
};

class pcg32 {
  public:
    using result_type = std::uint32_t;
    std::uint32_t operator()() {
        constexpr std::uint64_t multiplier = 6364136223846793005U;
        constexpr std::uint64_t increment = 1442695040888963407U;
        constexpr unsigned xor_shift = 18;
        constexpr unsigned output_shift = 27;
        constexpr unsigned rotation_shift = 59;
        const std::uint64_t old = state;
        state = old * multiplier + increment;
        const auto xorshifted =
            static_cast<std::uint32_t>(((old >> xor_shift) ^ old) >> output_shift);
        return std::rotr(xorshifted, static_cast<int>(old >> rotation_shift));
    }

  private:
    // NOLINTNEXTLINE(*-magic-numbers): the published starting state
    std::uint64_t state = 0x853c49e6748fea9bU;
};

template <typename Engine> void reduced_engine_array(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    const std::uint32_t divisor = modulus < 0 ? 0U - static_cast<std::uint32_t>(modulus)
                                              : static_cast<std::uint32_t>(modulus);
    Engine engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the default seed keeps runs comparable
    static draw_array draws{};
    for ([[maybe_unused]] auto iteration : state) {
        if (divisor == 0) {
            std::generate(draws.begin(), draws.end(),
                          [&engine] { return static_cast<std::int32_t>(engine()); });
        } else {
            std::generate(draws.begin(), draws.end(), [&engine, divisor] {
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(engine()) % divisor);
            });
        }
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}
BENCHMARK(reduced_engine_array<xoshiro128_star_star>)
    ->Name("xoshiro128**_array")
    ->Apply(bulk_moduli);
BENCHMARK(reduced_engine_array<pcg32>)->Name("pcg32_array")->Apply(bulk_moduli);

template <typename Engine> void standard_engine_array(benchmark::State& state) {
    Engine engine; // NOLINT(cert-msc32-c,cert-msc51-cpp): the default seed keeps runs comparable
    static std::array<typename Engine::result_type, array_size> draws{};
    for ([[maybe_unused]] auto iteration : state) {
        std::generate(draws.begin(), draws.end(), std::ref(engine));
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state);
}
BENCHMARK(standard_engine_array<std::minstd_rand>)->Name("std::minstd_rand_array");
BENCHMARK(standard_engine_array<std::mt19937>)->Name("std::mt19937_array");

// The fill and the loop at 256 draws a call, where the fill's start-up weighs most.
void fill_short(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    constexpr std::size_t short_count = 256;
    static std::array<std::int32_t, short_count> draws{};
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        pseudo_random_fill(draws.data(), draws.size(), modulus);
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state, short_count);
}
BENCHMARK(fill_short)->Apply(bulk_moduli);

// Fills of 1024 draws under one modulus, or under two or three in turn (the modulus,
// then the next one or two above it), where each fill's set-up weighs: the fill keeps
// the constants of a few moduli, so that taking them in turn costs about as much as
// one. The counter per_draw is the time of one draw.
void fill_alternating(benchmark::State& state) {
    const std::int32_t first_modulus = modulus_of(state);
    const auto moduli = static_cast<std::int32_t>(state.range(1));
    constexpr std::size_t alternating_count = 1024;
    static std::array<std::int32_t, alternating_count> draws{};
    pseudo_random_seed(seed);
    std::int32_t turn = 0;
    for ([[maybe_unused]] auto iteration : state) {
        pseudo_random_fill(draws.data(), draws.size(), first_modulus + turn);
        turn = turn + 1 == moduli ? 0 : turn + 1;
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state, alternating_count);
}
void alternating_moduli(benchmark::internal::Benchmark* benchmark) {
    for (const std::int32_t modulus : {decimal_modulus, 65537, 1000000, 2147418112}) {
        for (const std::int64_t moduli : {1, 2, 3}) {
            benchmark->Args({modulus, moduli});
        }
    }
}
BENCHMARK(fill_alternating)->Apply(alternating_moduli);

// The fill and the loop at a few draws a call, where a fill must not cost more than the
// loop: up to `scalar_lanes` draws go one by one, and from one more the fill's set-up must pay.
constexpr std::size_t most_few = 64;
template <bool by_fill> void few_draws(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    const auto count = static_cast<std::size_t>(state.range(1));
    static std::array<std::int32_t, most_few> draws{};
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        if (by_fill) {
            pseudo_random_fill(draws.data(), count, modulus);
        } else {
            std::generate_n(draws.begin(), count,
                            [modulus] { return pseudo_random_next(modulus); });
        }
        benchmark::DoNotOptimize(draws.data());
        benchmark::ClobberMemory();
    }
    count_draws(state, count);
}
void few_counts(benchmark::internal::Benchmark* benchmark) {
    for (const std::int32_t modulus : {0, decimal_modulus, 65537, 1 << 26, int32_min}) {
        constexpr auto scalar_lanes =
            static_cast<std::int64_t>(pseudo_random_arithmetic::scalar_lanes);
        for (const std::int64_t count : {std::int64_t{1}, scalar_lanes, scalar_lanes + 1,
                                         std::int64_t{16}, static_cast<std::int64_t>(most_few)}) {
            benchmark->Args({modulus, count});
        }
    }
}
BENCHMARK(few_draws<true>)->Name("fill_few")->Apply(few_counts);
BENCHMARK(few_draws<false>)->Name("next_loop_few")->Apply(few_counts);

} // namespace

BENCHMARK_MAIN();
