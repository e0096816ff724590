# Prints the Debian architectures that are cross-built, one a line with the GNU
# triplet of their cross compilers ("s390x s390x-linux-gnu"), as CMakePresets.json
# names them: every configure preset that inherits `cross` directly. The presets
# are the one list; the release's files and CI read it from here.
#
# usage: cmake -P cmake/cross-architectures.cmake
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON preset GET "${presets}" configurePresets ${index})
    string(JSON inherits ERROR_VARIABLE none GET "${preset}" inherits)
    if(NOT inherits STREQUAL "cross")
        continue()
    endif()
    string(JSON name GET "${preset}" name)
    string(JSON triplet GET "${preset}" cacheVariables PSEUDO_RANDOM_TRIPLET)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${triplet}")
endforeach()
