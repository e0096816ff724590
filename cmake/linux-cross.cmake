# Cross build for another Debian architecture with Debian's cross compilers, its
# tests run under qemu-user. The preset names the GNU triplet of Debian's cross
# packages in PSEUDO_RANDOM_TRIPLET (s390x-linux-gnu, arm-linux-gnueabihf, ...).
set(CMAKE_SYSTEM_NAME Linux)
if(NOT PSEUDO_RANDOM_TRIPLET)
    message(FATAL_ERROR "PSEUDO_RANDOM_TRIPLET must name the target, as in s390x-linux-gnu")
endif()
set(triplet ${PSEUDO_RANDOM_TRIPLET})
# The checks that CMake compiles while configuring read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PSEUDO_RANDOM_TRIPLET)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${triplet})

include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-compilers.cmake)
pseudo_random_debian_cross_compilers(${triplet} "" g++-${triplet})

# qemu-user registers no handler for foreign binaries, so the tests name it, with the
# target's tree as the root where it finds the dynamic loader and the libraries. Its
# programs take qemu's names for the processors. A build with tests requires it
# (CMakeLists.txt says so); one without, such as a package built with nocheck, does not.
set(qemu_cpu ${CMAKE_SYSTEM_PROCESSOR})
if(qemu_cpu STREQUAL "i686")
    set(qemu_cpu i386)
elseif(qemu_cpu STREQUAL "powerpc64le")
    set(qemu_cpu ppc64le)
endif()
set(PSEUDO_RANDOM_EMULATOR_NAME qemu-${qemu_cpu})
find_program(PSEUDO_RANDOM_QEMU ${PSEUDO_RANDOM_EMULATOR_NAME})
if(PSEUDO_RANDOM_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PSEUDO_RANDOM_QEMU} -L /usr/${triplet})
endif()
