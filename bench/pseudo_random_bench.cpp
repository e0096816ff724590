// What one draw costs: the generator beside the same recurrence without its call
// and state, and beside the generators of the C and C++ standard libraries.
#include <cstdint>
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>

#include "pseudo_random.hpp"

namespace {

// The moduli are taken from the benchmark's arguments, so that they are known only
// at run time, as they are to the generator.
std::int32_t modulus_of(const benchmark::State& state) {
    return static_cast<std::int32_t>(state.range(0));
}

// Signed 32-bit step with wrap-around, as the generator computes it.
std::int32_t recurrence(std::int32_t value) {
    return static_cast<std::int32_t>(71u * static_cast<std::uint32_t>(value) + 19u);
}

void generator_draw(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    pseudo_random_seed(122);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pseudo_random_next(modulus));
    }
}
BENCHMARK(generator_draw)->Arg(256)->Arg(1000);

// The same shape as the generator (an out-of-line call, a process-wide state and a
// runtime modulus) without its checks for the moduli 0 and -1.
std::int32_t plain_state = 0;
[[gnu::noinline]] std::int32_t plain_next(std::int32_t modulus) {
    plain_state = recurrence(plain_state) % modulus;
    return plain_state;
}

void plain_call_draw(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    plain_state = 122;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plain_next(modulus));
    }
}
BENCHMARK(plain_call_draw)->Arg(256)->Arg(1000);

// The floor: the recurrence inline, on a local state.
void inline_recurrence(benchmark::State& state) {
    const std::int32_t modulus = modulus_of(state);
    std::int32_t value = 122;
    for (auto _ : state) {
        value = recurrence(value) % modulus;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(inline_recurrence)->Arg(256)->Arg(1000);

template <typename Engine> void standard_engine(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine());
    }
}
BENCHMARK(standard_engine<std::minstd_rand>)->Name("std::minstd_rand");
BENCHMARK(standard_engine<std::mt19937>)->Name("std::mt19937");

void c_rand(benchmark::State& state) {
    std::srand(122);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::rand());
    }
}
BENCHMARK(c_rand)->Name("rand()");

} // namespace

BENCHMARK_MAIN();
