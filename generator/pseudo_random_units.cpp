// The vector units that this build has, and the choice among them: the widest unit
// whose every instruction-set feature the processor has.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "pseudo_random_lanes.hpp"
#include "pseudo_random_unit_features.hpp"

namespace pseudo_random_internal {

namespace {

#ifdef PSEUDO_RANDOM_X86_64_UNITS
constexpr std::array avx2_features{PSEUDO_RANDOM_AVX2_FEATURES};
constexpr std::array avx512_features{PSEUDO_RANDOM_AVX512_FEATURES};
#endif

// From the narrowest; a unit's features are those its file is built for. The lanes'
// addresses are constants, whenever their objects are initialized.
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init)
const std::array rows{
    vector_unit_row{vector_unit::base, "base", &base_lanes::unit, nullptr, 0},
#ifdef PSEUDO_RANDOM_X86_64_UNITS
    vector_unit_row{vector_unit::avx2, "avx2", &avx2_lanes::unit, avx2_features.data(),
                    avx2_features.size()},
    vector_unit_row{vector_unit::avx512, "avx512", &avx512_lanes::unit, avx512_features.data(),
                    avx512_features.size()},
#endif
};

const vector_unit_row* row_of(vector_unit unit) {
    for (const vector_unit_row& row : rows) {
        if (row.unit == unit) {
            return &row;
        }
    }
    return nullptr;
}

bool has_every_feature(const vector_unit_row& row, feature_test* has, const void* context) {
    for (std::size_t index = 0; index < row.feature_count; ++index) {
        if (!has(row.features[index], context)) { // NOLINT(*-pointer-arithmetic): below the count
            return false;
        }
    }
    return true;
}

// Whether this processor has `feature`, one of the units' features.
bool processor_has([[maybe_unused]] const char* feature, const void* /*context*/) {
#ifdef PSEUDO_RANDOM_X86_64_UNITS
    // NOLINTBEGIN(cppcoreguidelines-macro-usage): __builtin_cpu_supports takes a literal
#define PSEUDO_RANDOM_CHECK_FEATURE(name)                                                          \
    if (std::strcmp(feature, name) == 0) {                                                         \
        return __builtin_cpu_supports(name);                                                       \
    }
    PSEUDO_RANDOM_EACH_FEATURE(PSEUDO_RANDOM_CHECK_FEATURE)
#undef PSEUDO_RANDOM_CHECK_FEATURE
    // NOLINTEND(cppcoreguidelines-macro-usage)
#endif
    return false;
}

} // namespace

const vector_unit_row* built_units(std::size_t& count) {
    count = rows.size();
    return rows.data();
}

vector_unit widest_unit(feature_test* has, const void* context) {
    vector_unit widest = vector_unit::base;
    for (const vector_unit_row& row : rows) {
        if (has_every_feature(row, has, context)) {
            widest = row.unit;
        }
    }
    return widest;
}

bool runs_on_this_machine(vector_unit unit) {
    if (unit == vector_unit::none) {
        return true;
    }
    const vector_unit_row* row = row_of(unit);
    return row != nullptr && has_every_feature(*row, processor_has, nullptr);
}

const lane_unit& lanes_of(vector_unit unit) {
    const vector_unit_row* row = row_of(unit);
    return row != nullptr ? *row->kernels : base_lanes::unit;
}

vector_unit fastest_vector_unit() {
    // Found once, without the C++ run-time's guard of a static local: threads that ask
    // first at the same time each find the same unit.
    static std::atomic<vector_unit> fastest{vector_unit::none};
    vector_unit unit = fastest.load(std::memory_order_relaxed);
    if (unit == vector_unit::none) {
        unit = widest_unit(processor_has, nullptr);
        fastest.store(unit, std::memory_order_relaxed);
    }
    return unit;
}

} // namespace pseudo_random_internal
