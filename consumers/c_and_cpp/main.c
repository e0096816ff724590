/* One program of a C file and a C++ file, each with the generator's header: the C
   part seeds and draws, the C++ part draws the next number from the same state, and
   the C part prints both, one per line. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>

#include <pseudo_random.h>

/* In draw.cpp. */
int32_t draw_in_cpp(int32_t modulus);

int main(void) {
    pseudo_random_seed(122);
    const int32_t first = pseudo_random_next(256);
    const int32_t second = draw_in_cpp(256);
    printf("%" PRId32 "\n%" PRId32 "\n", first, second);
    return fflush(stdout) == 0 && ferror(stdout) == 0 ? 0 : 1;
}
