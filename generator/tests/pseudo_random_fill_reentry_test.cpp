// The fill against what its caller's thread does around it: a signal handler that
// fills under another modulus in the middle of a fill, and other threads, each with
// its own kept constants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pseudo_random.hpp"
#include "pseudo_random_internal.hpp"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <sys/time.h>
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): chooses what the preprocessor builds
#define PSEUDO_RANDOM_TEST_SIGNALS 1
#endif

namespace {

#ifdef PSEUDO_RANDOM_TEST_SIGNALS
// The draw after `state` under `modulus`, from the definition.
std::int32_t reference_step(std::int32_t state, std::int32_t modulus) {
    const auto sum = static_cast<std::int32_t>(71U * static_cast<std::uint32_t>(state) + 19U);
    return modulus == -1 ? 0 : sum % modulus;
}

// Where the draws in `draws` stop being one chain under `modulus`, or the count if
// they are: each in (-|modulus|, |modulus|), and each the step from the one before.
// The first may follow a state that a handler set before the fill began.
std::size_t chain_ends(std::int32_t modulus, const std::vector<std::int32_t>& draws) {
    const std::int64_t size = modulus < 0 ? -std::int64_t{modulus} : modulus;
    for (std::size_t index = 0; index < draws.size(); ++index) {
        const std::int64_t draw = draws[index];
        if (draw <= -size || draw >= size ||
            (index > 0 && draws[index] != reference_step(draws[index - 1], modulus))) {
            return index;
        }
    }
    return draws.size();
}

// What the handler fills, and how many times it ran.
volatile std::sig_atomic_t handler_modulus = 0;
volatile std::sig_atomic_t handler_runs = 0;
std::array<std::int32_t, 300> handler_draws{};

// The handler fills under eight moduli in turn, more than the fill keeps constants
// for, so that it also replaces those of the fill it interrupts.
extern "C" void fill_in_handler(int /*signal*/) {
    const std::sig_atomic_t runs = handler_runs;
    pseudo_random_fill(handler_draws.data(), handler_draws.size(),
                       handler_modulus - 2 * static_cast<std::int32_t>(runs % 8));
    handler_runs = runs + 1;
}

// Raises SIGALRM every `microseconds` into fill_in_handler, or stops it with 0; false
// where the handler or the timer cannot be set.
bool set_alarm(long microseconds) {
    const itimerval every = {{0, microseconds}, {0, microseconds}};
    if (microseconds != 0 && std::signal(SIGALRM, fill_in_handler) == SIG_ERR) {
        return false;
    }
    if (setitimer(ITIMER_REAL, &every, nullptr) != 0) {
        return false;
    }
    return microseconds != 0 || std::signal(SIGALRM, SIG_DFL) != SIG_ERR;
}

// Microseconds between alarms: 200, or four times what the handler takes where it is
// slower (under an emulator, say), so that the handler never takes all of the time.
long alarm_interval() {
    constexpr int runs = 16;
    constexpr long shortest = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        fill_in_handler(SIGALRM);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    handler_runs = 0;
    const auto handler = std::chrono::duration_cast<std::chrono::microseconds>(elapsed) / runs;
    return std::max(shortest, 4 * static_cast<long>(handler.count()));
}

// Fills of 20,000 draws under `modulus` from successive seeds while the alarm runs,
// until `wanted` of them were interrupted by the handler or one of those breaks its
// chain; returns how that one broke, or nothing, and counts the interrupted fills.
std::string break_in_interrupted_fills(std::int32_t modulus, int wanted, int& interrupted) {
    constexpr int most_fills = 1000000;
    std::vector<std::int32_t> draws(20000);
    interrupted = 0;
    for (int fill = 0; fill < most_fills && interrupted < wanted; ++fill) {
        const std::int32_t seed = -1060333664 + fill;
        const std::sig_atomic_t runs_before = handler_runs;
        pseudo_random_seed(seed);
        pseudo_random_fill(draws.data(), draws.size(), modulus);
        if (handler_runs == runs_before) {
            continue;
        }
        ++interrupted;
        const std::size_t end = chain_ends(modulus, draws);
        if (end != draws.size()) {
            return "seed " + std::to_string(seed) + ": draw " + std::to_string(end + 1) + " is " +
                   std::to_string(draws[end]);
        }
    }
    return "";
}
#endif

// A handler on the fill's thread that fills under another modulus, between two of the
// fill's draws, changes neither the fill's draws nor its constants: each fill that the
// handler interrupts still writes one chain under its own modulus. The pairs share a
// kernel, whose constants for one would take the other's draws outside its modulus.
TEST(FillReentry, HandlerThatFillsLeavesTheInterruptedFillItsOwnChain) {
#ifndef PSEUDO_RANDOM_TEST_SIGNALS
    GTEST_SKIP() << "no interval timer here";
#else
    struct pair {
        std::int32_t modulus;
        std::int32_t handler_modulus;
    };
    constexpr int interrupted_fills_wanted = 1000;
    for (const pair moduli : {pair{2147418112, 2147483647}, pair{65537, 1000003}}) {
        handler_modulus = moduli.handler_modulus;
        int interrupted = 0;
        ASSERT_TRUE(set_alarm(alarm_interval()));
        const std::string broken =
            break_in_interrupted_fills(moduli.modulus, interrupted_fills_wanted, interrupted);
        ASSERT_TRUE(set_alarm(0));
        ASSERT_EQ(broken, "") << "modulus " << moduli.modulus << " with " << moduli.handler_modulus
                              << " in the handler";
        EXPECT_EQ(interrupted, interrupted_fills_wanted)
            << "the handler interrupted too few fills to tell";
    }
#endif
}

// Each thread keeps the constants of its own fills: what one thread keeps is not
// another's, so that no thread reads constants that another is writing.
TEST(FillReentry, EachThreadKeepsItsOwnConstants) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "no threads here";
#else
    if (const char* reason = std::getenv("PSEUDO_RANDOM_NO_THREADS")) {
        GTEST_SKIP() << reason;
    }
    using pseudo_random_internal::vector_unit;
    const vector_unit unit = pseudo_random_internal::fastest_vector_unit();
    constexpr std::int32_t modulus = 256;
    std::vector<std::int32_t> draws(1024);
    pseudo_random_fill(draws.data(), draws.size(), modulus);
    ASSERT_TRUE(pseudo_random_internal::has_cached_setup(unit, modulus))
        << "the fill keeps no constants on the thread that filled";
    bool kept_elsewhere = true;
    bool kept_after_own_fill = false;
    std::thread other([&] {
        kept_elsewhere = pseudo_random_internal::has_cached_setup(unit, modulus);
        std::vector<std::int32_t> own(1024);
        pseudo_random_fill(own.data(), own.size(), modulus);
        kept_after_own_fill = pseudo_random_internal::has_cached_setup(unit, modulus);
    });
    other.join();
    EXPECT_FALSE(kept_elsewhere) << "another thread sees this thread's constants";
    EXPECT_TRUE(kept_after_own_fill);
#endif
}

} // namespace
