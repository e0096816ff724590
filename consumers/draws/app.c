/* Draws two numbers from the seed 122 under the modulus 1000 and prints them, one
   per line, as app.cpp does, through all three functions of the C header. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>

#include <pseudo_random.h>

/* The caller asks for C99; a header that needed more would not build here. */
#if !defined(__STDC_VERSION__) || __STDC_VERSION__ != 199901L
#error "the caller must build as C99"
#endif

int main(void) {
    int32_t second = 0;
    pseudo_random_seed(122);
    const int32_t first = pseudo_random_next(1000);
    pseudo_random_fill(&second, 1, 1000);
    printf("%" PRId32 "\n%" PRId32 "\n", first, second);
    return fflush(stdout) == 0 && ferror(stdout) == 0 ? 0 : 1;
}
