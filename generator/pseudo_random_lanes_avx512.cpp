// The fill's lanes on AVX-512, 64 bytes wide, on x86-64: this file alone is built
// for it, and the fill takes it only where the processor has it.
#ifdef PSEUDO_RANDOM_X86_64_UNITS
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE avx512_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 64
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.hpp"

namespace pseudo_random_internal {

std::size_t fill_lanes_avx512(const lane_constants& constants, std::int32_t* out, std::size_t count,
                              std::size_t done) {
    return avx512_lanes::fill(constants, out, count, done);
}

void step_lanes_avx512(const lane_constants& constants, bool short_map, const std::int32_t* given,
                       std::int32_t* out, std::size_t count) {
    avx512_lanes::step_each(constants, short_map, given, out, count);
}

void settle_lanes_avx512(const lane_constants& constants, std::int32_t* out, std::size_t begin,
                         std::size_t end) {
    avx512_lanes::settle_residues(constants, out, begin, end);
}

} // namespace pseudo_random_internal
#endif
