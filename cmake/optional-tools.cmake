# Optional parts of the build (the figures, the benchmark, coverage, some tests) need
# tools that a plain build does without. When one is missing, the part is left out
# with one line saying so; with PSEUDO_RANDOM_REQUIRE_TOOLS on (cmake/ci.cmake), a
# missing one is a fault and configuring stops.

# Reports that `tool`, from the Debian package `package`, is missing, so that `part`
# cannot be built.
function(pseudo_random_tool_missing tool package part)
    if(PSEUDO_RANDOM_REQUIRE_TOOLS)
        message(FATAL_ERROR "${tool} not found (Debian: ${package}); it is needed for ${part}")
    endif()
    message(STATUS "${tool} not found (Debian: ${package}): leaving out ${part}")
endfunction()

# Looks for the program `tool`, sets `var` to its path, and reports it as missing
# when it is not found.
function(pseudo_random_find_tool var tool package part)
    find_program(${var} ${tool})
    if(NOT ${var})
        pseudo_random_tool_missing(${tool} ${package} "${part}")
    endif()
endfunction()
