# What both cross toolchain files do with Debian's cross compilers: find the C and C++
# compilers `<triplet>-gcc<suffix>` and `<triplet>-g++<suffix>`, stop and name the
# Debian packages to install when they are missing, and take libraries, headers and
# packages only from the target's tree /usr/<triplet>, while programs run here.
macro(pseudo_random_debian_cross_compilers triplet suffix packages)
    find_program(CMAKE_C_COMPILER ${triplet}-gcc${suffix})
    find_program(CMAKE_CXX_COMPILER ${triplet}-g++${suffix})
    if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
        message(FATAL_ERROR
            "The ${triplet} cross compilers were not found. On Debian, install them with:\n"
            "  apt-get install ${packages}")
    endif()

    set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()
