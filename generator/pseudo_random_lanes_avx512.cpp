// The fill's lanes on AVX-512, 64 bytes wide, on x86-64: this file alone is built
// for it, and the fill takes it only where the processor has it.
#ifdef PSEUDO_RANDOM_X86_64_UNITS
// The kernels' file takes its namespace and width from these.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define PSEUDO_RANDOM_LANES_NAMESPACE avx512_lanes
#define PSEUDO_RANDOM_VECTOR_BYTES 64
// NOLINTEND(cppcoreguidelines-macro-usage)
#include "pseudo_random_lanes_kernels.inc"
#endif
