// The fill's lanes on the build's own vector unit, 16 bytes wide: SSE2 on x86-64,
// NEON on arm64, SIMD128 in WebAssembly, and the compiler's scalar code where the
// target has no vector unit.
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE base_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 16
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.hpp"

namespace pseudo_random_internal {

std::size_t fill_lanes_base(const lane_constants& constants, std::int32_t* out, std::size_t count,
                            std::size_t done) {
    return base_lanes::fill(constants, out, count, done);
}

void step_lanes_base(const lane_constants& constants, bool short_map, const std::int32_t* given,
                     std::int32_t* out, std::size_t count) {
    base_lanes::step_each(constants, short_map, given, out, count);
}

void settle_lanes_base(const lane_constants& constants, std::int32_t* out, std::size_t begin,
                       std::size_t end) {
    base_lanes::settle_residues(constants, out, begin, end);
}

} // namespace pseudo_random_internal
