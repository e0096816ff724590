// What one draw costs: the generator beside the same recurrence without its call
// and state, and beside the generators of the C and C++ standard libraries.
#include <cstdint>
#include <cstdlib>
#include <random>

#include <benchmark/benchmark.h>

#include "pseudo_random.hpp"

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

} // namespace

BENCHMARK_MAIN();
