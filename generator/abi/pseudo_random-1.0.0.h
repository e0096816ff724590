/* The functions of libpseudo_random.so.1 as version 1.0.0 declared them. Declared
   again after pseudo_random.h, each must agree with the header's declaration, so a
   change of a type in the header fails to compile here; the names that the library
   exports are debian/libpseudo-random1.symbols'. Both change only with the
   library's major version. */
void pseudo_random_seed(int32_t seed);
int32_t pseudo_random_next(int32_t modulus);
void pseudo_random_fill(int32_t* out, size_t count, int32_t modulus);
