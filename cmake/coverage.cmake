# The target `coverage`, which prints what the tests reached in the generator and the
# program, in a build instrumented for GCC's coverage (see build-options.cmake).
pseudo_random_find_tool(PSEUDO_RANDOM_GCOVR gcovr gcovr "the coverage report (target coverage)")
if(NOT PSEUDO_RANDOM_GCOVR)
    # The coverage workflow asks for the report: say why there is none.
    add_custom_target(coverage
        COMMAND ${CMAKE_COMMAND} -E echo "gcovr not found (Debian: gcovr): no coverage report"
        COMMAND ${CMAKE_COMMAND} -E false)
    return()
endif()
# gcov must match the compiler that wrote the notes: GCC 12 pairs with gcov-12.
string(REGEX MATCH "^[0-9]+" gcc_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(PSEUDO_RANDOM_GCOV NAMES gcov-${gcc_major} gcov REQUIRED)
set(gcovr ${PSEUDO_RANDOM_GCOVR} --root ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
    --gcov-executable ${PSEUDO_RANDOM_GCOV}
    --filter ${PROJECT_SOURCE_DIR}/generator/ --filter ${PROJECT_SOURCE_DIR}/app/
    --filter ${PROJECT_SOURCE_DIR}/write_error/ --exclude ".*/tests/"
    --exclude-throw-branches --exclude-unreachable-branches)
# Run after the tests: the lines, then the branches, then the summary of both.
add_custom_target(coverage
    COMMAND ${gcovr}
    COMMAND ${gcovr} --branches --print-summary
    USES_TERMINAL VERBATIM)
