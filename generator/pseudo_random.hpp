// The generator for C++ callers: the functions of pseudo_random.h, with C linkage,
// which take and give std::int32_t and std::size_t, the same types as the C header's
// int32_t and size_t.
#ifndef PSEUDO_RANDOM_HPP
#define PSEUDO_RANDOM_HPP

#include <cstddef>
#include <cstdint>

#include "pseudo_random.h"

#endif
