/* The smallest C program that writes what the demonstration writes: the yardstick
   for the cost of a whole run. */
#include <stdio.h>

int main(void) {
    printf("Pseudo random number generator , "
           "(c) 2026 the pseudo_random_demo authors <authors@example.org>\n\n");
    printf("PseudoRandom number: %d\n", 233);
    printf("PseudoRandom number: %d\n", 178);
    return 0;
}
