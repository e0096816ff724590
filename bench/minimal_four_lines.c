/* The smallest C program that writes what the demonstration writes: the yardstick
   for the cost of a whole run. */
#include <stdio.h>

#include "banner.h"

int main(void) {
    printf(PSEUDO_RANDOM_BANNER "\n\n");
    printf("PseudoRandom number: %d\n", 233);
    printf("PseudoRandom number: %d\n", 178);
    return 0;
}
