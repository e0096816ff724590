# Cross build for 32-bit Windows with Debian's MinGW-w64 i686 compilers.
#
# The posix-thread variants are used because the win32-thread ones lack std::mutex,
# which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingw_prefix i686-w64-mingw32)
find_program(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
find_program(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
find_program(CMAKE_RC_COMPILER ${mingw_prefix}-windres)
if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR
        "The MinGW-w64 i686 cross compilers were not found. On Debian, install them with:\n"
        "  apt-get install gcc-mingw-w64-i686 g++-mingw-w64-i686")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the compiler's runtime (libgcc, libstdc++, winpthread) statically, so that the
# executables import nothing beyond the DLLs every Windows installation has. The PE
# header gets no link time stamp, so that a rebuild gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
