# Debian's build flags, as a Debian package of this project would be built: what
# dpkg-buildflags gives with every hardening feature on (fortify, stack protector,
# relro, bindnow, PIE), for the Debian architecture that the compiler builds for.
# They go on pseudo_random_options, so every target of the build has them.
#
# dpkg-buildflags runs in an empty environment: the flags come from the architecture
# and from the settings below, never from the shell's CFLAGS, LDFLAGS or DEB_*. The
# build type keeps the optimisation and the debug information (Debian's -g -O2 are
# taken out), and the project's own prefix maps stand in for Debian's, which would
# name the folder that dpkg-buildflags runs in.
#
# The architecture is PSEUDO_RANDOM_DEBIAN_ARCH, which a cross build's toolchain file
# or preset may set; left empty, it is the one whose multiarch folder the compiler
# links from (x86_64-linux-gnu gives amd64, aarch64-linux-gnu arm64). The Debian
# packages are made for the same architecture.
option(PSEUDO_RANDOM_DEBIAN_BUILD_FLAGS
    "Build with the hardening flags of a Debian package (needs dpkg-dev)" OFF)
set(PSEUDO_RANDOM_DEBIAN_ARCH "" CACHE STRING
    "The Debian architecture whose build flags and packages the build makes; empty: the compiler's")

# Puts the flags on pseudo_random_options.
function(pseudo_random_use_debian_build_flags)
    if(WIN32 OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "PSEUDO_RANDOM_DEBIAN_BUILD_FLAGS is for GCC or Clang building for "
                            "Linux, not ${CMAKE_CXX_COMPILER_ID} for ${CMAKE_SYSTEM_NAME}")
    endif()
    pseudo_random_find_tool(PSEUDO_RANDOM_DPKG_BUILDFLAGS dpkg-buildflags dpkg-dev
        "Debian's hardening flags")
    if(NOT PSEUDO_RANDOM_DPKG_BUILDFLAGS)
        return()
    endif()

    if(PSEUDO_RANDOM_DEBIAN_ARCH STREQUAL "")
        # From the same package as dpkg-buildflags.
        find_program(PSEUDO_RANDOM_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
        if(NOT CMAKE_LIBRARY_ARCHITECTURE)
            message(FATAL_ERROR "The compiler links from no multiarch folder, so its Debian "
                                "architecture is not known: set PSEUDO_RANDOM_DEBIAN_ARCH")
        endif()
        # dpkg-architecture warns that i386's GNU type is i686-linux-gnu; the answer stands.
        execute_process(COMMAND ${PSEUDO_RANDOM_DPKG_ARCHITECTURE} -t${CMAKE_LIBRARY_ARCHITECTURE}
                -qDEB_HOST_ARCH
            OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
            COMMAND_ERROR_IS_FATAL ANY)
        set_property(CACHE PSEUDO_RANDOM_DEBIAN_ARCH PROPERTY VALUE ${arch})
    endif()

    set(debian_environment
        PATH=/usr/bin:/bin HOME=/nonexistent DEB_HOST_ARCH=${PSEUDO_RANDOM_DEBIAN_ARCH}
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
        "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
    foreach(flags IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND env -i ${debian_environment}
                ${PSEUDO_RANDOM_DPKG_BUILDFLAGS} --get ${flags}
            OUTPUT_VARIABLE ${flags} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(debian_${flags} UNIX_COMMAND "${${flags}}")
    endforeach()
    message(STATUS "Debian's build flags for ${PSEUDO_RANDOM_DEBIAN_ARCH}: "
                   "${CPPFLAGS} ${CXXFLAGS}; linking: ${LDFLAGS}")
    target_compile_options(pseudo_random_options INTERFACE ${debian_CPPFLAGS} ${debian_CXXFLAGS})
    target_link_options(pseudo_random_options INTERFACE ${debian_LDFLAGS})
endfunction()

if(PSEUDO_RANDOM_DEBIAN_BUILD_FLAGS)
    pseudo_random_use_debian_build_flags()
endif()
