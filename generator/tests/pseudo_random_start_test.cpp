// Kept in a program of its own: the generator's state is process-wide, so only a
// process that has not drawn or seeded yet can show the state it starts with.
#include <gtest/gtest.h>

#include "pseudo_random.hpp"

TEST(Start, FirstDrawWithoutSeedStartsFromZero) { EXPECT_EQ(pseudo_random_next(256), 19); }
