// The fill and a loop of pseudo_random_next at 1, 16 and 16,384 draws a call. Built
// twice from this file, once with the static library and once with the shared one,
// so that compare_linkage.sh can set what a call through the shared library costs
// beside the same call into the program's own copy.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "pseudo_random.hpp"

namespace {

constexpr std::size_t most_draws = 16384;

template <bool by_fill> void draws(benchmark::State& state) {
    const auto modulus = static_cast<std::int32_t>(state.range(0));
    const auto count = static_cast<std::size_t>(state.range(1));
    static std::array<std::int32_t, most_draws> out{};
    constexpr std::int32_t seed = 122;
    pseudo_random_seed(seed);
    for ([[maybe_unused]] auto iteration : state) {
        if (by_fill) {
            pseudo_random_fill(out.data(), count, modulus);
        } else {
            std::generate_n(out.begin(), count, [modulus] { return pseudo_random_next(modulus); });
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_draw"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// A power of two, a small modulus and one past the scalar lanes' limit.
void counts(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t modulus : {256, 1000, 65537}) {
        for (const std::int64_t count :
             {std::int64_t{1}, std::int64_t{16}, static_cast<std::int64_t>(most_draws)}) {
            benchmark->Args({modulus, count});
        }
    }
}
BENCHMARK(draws<true>)->Name("fill")->Apply(counts);
BENCHMARK(draws<false>)->Name("next_loop")->Apply(counts);

} // namespace

BENCHMARK_MAIN();
