# What every target of this project is built with, on one INTERFACE target that each
# links privately and only in the build tree, so that none of it reaches code that
# uses the generator: the warnings, the prefix maps, and the instrumentation of the
# sanitizer and coverage builds; the warnings are errors where cmake/ci.cmake says.
option(PSEUDO_RANDOM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PSEUDO_RANDOM_COVERAGE "Instrument the build for GCC's coverage; adds the target coverage" OFF)

add_library(pseudo_random_options INTERFACE)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()
target_compile_options(pseudo_random_options INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    $<$<BOOL:${PSEUDO_RANDOM_WARNINGS_AS_ERRORS}>:-Werror>
    # Objects never name the folders they were built in (debug information,
    # __FILE__), so that the binaries do not depend on where the tree was checked out.
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

# The instrumentation, in compile and link flags alike. The consumer projects that the
# tests build link the instrumented library, so they are given the same flags.
set(PSEUDO_RANDOM_INSTRUMENTATION)
if(PSEUDO_RANDOM_SANITIZE)
    list(APPEND PSEUDO_RANDOM_INSTRUMENTATION
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(PSEUDO_RANDOM_COVERAGE)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        message(FATAL_ERROR "PSEUDO_RANDOM_COVERAGE needs GCC, not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    # Atomic counters: the tests fill on a second thread and in a signal handler that
    # interrupts a fill, either of which would otherwise lose counts mid-update and
    # leave gcov counts that contradict each other.
    list(APPEND PSEUDO_RANDOM_INSTRUMENTATION --coverage -fprofile-update=atomic)
endif()
target_compile_options(pseudo_random_options INTERFACE ${PSEUDO_RANDOM_INSTRUMENTATION})
target_link_options(pseudo_random_options INTERFACE ${PSEUDO_RANDOM_INSTRUMENTATION})
