# Cross build for 32-bit Windows with Debian's MinGW-w64 i686 compilers.
#
# The posix-thread variants are used because the win32-thread ones lack std::mutex,
# which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-compilers.cmake)
pseudo_random_debian_cross_compilers(i686-w64-mingw32 -posix
    "gcc-mingw-w64-i686 g++-mingw-w64-i686")
find_program(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# Link the compiler's runtime (libgcc, libstdc++, winpthread) statically, so that the
# executables import nothing beyond the DLLs every Windows installation has. The PE
# header gets no link time stamp, so that a rebuild gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
