// The fill's lanes on the build's own vector unit, 16 bytes wide: SSE2 on x86-64,
// NEON on arm64, SIMD128 in WebAssembly, and the compiler's scalar code where the
// target has no vector unit.
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE base_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 16
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.inc"
