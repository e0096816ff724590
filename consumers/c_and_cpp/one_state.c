/* Loads the two shared objects named by its arguments, each linked with the
   generator, as a plugin host or an interpreter loads its modules: RTLD_LOCAL, so
   that neither takes its symbols from the other. The first seeds 122 and draws,
   the second draws next, and both draws are printed, one per line: 233 and 178
   where the two share the generator's one state. */
#include <dlfcn.h>
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef void seed_function(int32_t);
typedef int32_t next_function(int32_t);

/* The address of `name` in the shared object `path`, or NULL, reported. */
static void* plugin_symbol(const char* path, const char* name) {
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void* symbol = plugin == NULL ? NULL : dlsym(plugin, name);
    if (symbol == NULL) {
        fprintf(stderr, "one_state: %s\n", dlerror());
    }
    return symbol;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: one_state FIRST_PLUGIN SECOND_PLUGIN\n");
        return 2;
    }
    void* const symbols[] = {plugin_symbol(argv[1], "plugin_seed"),
                             plugin_symbol(argv[1], "plugin_next"),
                             plugin_symbol(argv[2], "plugin_next")};
    if (symbols[0] == NULL || symbols[1] == NULL || symbols[2] == NULL) {
        return 1;
    }
    /* ISO C converts no object pointer to a function pointer; POSIX gives dlsym's
       result the function's address, which is copied as it stands. */
    seed_function* seed = NULL;
    next_function* first_next = NULL;
    next_function* second_next = NULL;
    memcpy(&seed, &symbols[0], sizeof seed);
    memcpy(&first_next, &symbols[1], sizeof first_next);
    memcpy(&second_next, &symbols[2], sizeof second_next);

    seed(122);
    const int32_t first = first_next(256);
    const int32_t second = second_next(256);
    printf("%" PRId32 "\n%" PRId32 "\n", first, second);
    return fflush(stdout) == 0 && ferror(stdout) == 0 ? 0 : 1;
}
