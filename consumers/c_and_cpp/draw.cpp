// The C++ half of the program in main.c. Both headers in one file: they declare the
// same functions, with C linkage, so they agree, and the draw below takes the state
// that main.c's calls left.
#include <cstdint>

#include <pseudo_random.h>
#include <pseudo_random.hpp>

extern "C" std::int32_t draw_in_cpp(std::int32_t modulus) { return pseudo_random_next(modulus); }
