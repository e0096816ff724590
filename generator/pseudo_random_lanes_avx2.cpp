// The fill's lanes on AVX2 with FMA, 32 bytes wide, on x86-64: this file alone is
// built for them, and the fill takes it only where the processor has both.
#ifdef PSEUDO_RANDOM_X86_64_UNITS
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE avx2_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 32
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.hpp"

namespace pseudo_random_internal {

std::size_t fill_lanes_avx2(const lane_constants& constants, std::int32_t* out, std::size_t count,
                            std::size_t done) {
    return avx2_lanes::fill(constants, out, count, done);
}

void step_lanes_avx2(const lane_constants& constants, bool short_map, const std::int32_t* given,
                     std::int32_t* out, std::size_t count) {
    avx2_lanes::step_each(constants, short_map, given, out, count);
}

void settle_lanes_avx2(const lane_constants& constants, std::int32_t* out, std::size_t begin,
                       std::size_t end) {
    avx2_lanes::settle_residues(constants, out, begin, end);
}

} // namespace pseudo_random_internal
#endif
