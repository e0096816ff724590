// The fill's lanes on AVX2 with FMA, 32 bytes wide, on x86-64: this file alone is
// built for them, and the fill takes it only where the processor has both.
#ifdef PSEUDO_RANDOM_X86_64_UNITS
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE avx2_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 32
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.inc"
#endif
