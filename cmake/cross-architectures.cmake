# Prints the Debian architectures that are cross-built, one a line with the GNU
# triplet of their cross compilers and whether the release holds their packages
# ("s390x s390x-linux-gnu released"), as CMakePresets.json names them: every
# configure preset that inherits `cross` directly. An architecture whose preset says
# "vendor": { "pseudo_random_demo": { "released": false } } is built and tested,
# but not released ("riscv64 riscv64-linux-gnu tested"). The presets are the one
# list; the release's files and CI read it from here.
#
# usage: cmake -P cmake/cross-architectures.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON preset GET "${presets}" configurePresets ${index})
    # inherits is one name or a list of them
    string(JSON kind ERROR_VARIABLE none TYPE "${preset}" inherits)
    set(parents "")
    if(kind STREQUAL "STRING")
        string(JSON parents GET "${preset}" inherits)
    elseif(kind STREQUAL "ARRAY")
        string(JSON parent_count LENGTH "${preset}" inherits)
        while(parent_count GREATER 0)
            math(EXPR parent_count "${parent_count} - 1")
            string(JSON parent GET "${preset}" inherits ${parent_count})
            list(APPEND parents ${parent})
        endwhile()
    endif()
    if(NOT "cross" IN_LIST parents)
        continue()
    endif()
    string(JSON name GET "${preset}" name)
    string(JSON triplet GET "${preset}" cacheVariables PSEUDO_RANDOM_TRIPLET)
    string(JSON released ERROR_VARIABLE none GET "${preset}" vendor pseudo_random_demo released)
    if(released STREQUAL "OFF")
        set(released tested)
    else()
        set(released released)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${triplet} ${released}")
endforeach()
