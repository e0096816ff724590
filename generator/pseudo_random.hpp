// The generator for C++ callers: the functions of pseudo_random.h, with C linkage,
// which take and give std::int32_t and std::size_t, the same types as the C header's
// int32_t and size_t. What the functions require of their callers (an array of
// `count` values for the fill, one thread) is in pseudo_random.h.
#ifndef PSEUDO_RANDOM_HPP
#define PSEUDO_RANDOM_HPP

#include <cstddef>
#include <cstdint>

#include "pseudo_random.h"

#endif
