# What CI changes in the build, decided here alone. With the environment's CI true at
# the first configure, as on the CI machine, which installs every tool, warnings are
# errors and a missing tool of an optional part stops configuring; the cache can say
# otherwise for either.
option(PSEUDO_RANDOM_WARNINGS_AS_ERRORS "Treat compiler warnings in this project as errors"
    $ENV{CI})
option(PSEUDO_RANDOM_REQUIRE_TOOLS "Stop configuring when a tool of an optional part is missing"
    $ENV{CI})
