/* A shared object that uses the generator, as a plugin or an interpreter's module
   does; one_state.c loads two of them. */
#include <stdint.h>

#include <pseudo_random.h>

void plugin_seed(int32_t seed) { pseudo_random_seed(seed); }

int32_t plugin_next(int32_t modulus) { return pseudo_random_next(modulus); }
