# Packages: two Debian packages on Linux, split as Debian splits a program from its
# library, and a zip of the program for Windows.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the pseudo_random_demo authors")
set(CPACK_PACKAGE_CONTACT "the pseudo_random_demo authors <authors@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

# The same bytes from every build of a commit: fixed time stamps, time zone and
# locale, folders that keep their mode whatever the umask, and each package written
# again once CPack has made it.
set(CPACK_PSEUDO_RANDOM_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project-config.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-post-build.cmake)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
    # The download holds the program, its license and its README; the library is for
    # those who build from source.
    set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};runtime;/")
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
    # The zip, once the windows-package workflow has written it, checked as a user gets
    # it, with the program's own tests.
    if(TARGET print_version_info)
        add_custom_target(check-windows-zip
            COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_windows_zip.sh
                ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip
                ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/LICENSE
                $<TARGET_PROPERTY:pseudo_random_demo_main,PSEUDO_RANDOM_RUN_DEMO>
                $<TARGET_PROPERTY:pseudo_random_demo_main,PSEUDO_RANDOM_EXPECTED_OUTPUT>
                $<TARGET_PROPERTY:print_version_info,PSEUDO_RANDOM_CHECK_IMPORTS>
                ${CMAKE_OBJDUMP} $<TARGET_FILE:print_version_info>
                $<TARGET_PROPERTY:print_version_info,PSEUDO_RANDOM_EXPECTED_OUTPUT>
                ${CMAKE_CROSSCOMPILING_EMULATOR}
            DEPENDS print_version_info
            USES_TERMINAL VERBATIM)
    endif()
else()
    set(CPACK_GENERATOR DEB)
    # Each package's description below begins with its own synopsis line, so no
    # common summary may be put in front of them.
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL runtime dev)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # The architecture whose build flags the build took (cmake/debian-build-flags.cmake);
    # otherwise CPack asks dpkg for the build machine's.
    if(PSEUDO_RANDOM_DEBIAN_ARCH)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PSEUDO_RANDOM_DEBIAN_ARCH})
    endif()
    set(CPACK_DEBIAN_PACKAGE_SOURCE ${PSEUDO_RANDOM_RUNTIME_PACKAGE})
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    if(NOT CMAKE_CROSSCOMPILING)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
        if(BUILD_TESTING)
            # The cross builds' way to the Depends gives what dpkg-shlibdeps gives here.
            add_test(NAME packaging.depends_as_dpkg_shlibdeps
                COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_depends.sh
                    ${CMAKE_CURRENT_LIST_DIR}/debian_depends.sh $<TARGET_FILE:pseudo_random_demo>
                    /lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
        endif()
    else()
        # CPack would take the architecture from this machine's dpkg, and dpkg-shlibdeps
        # finds no libraries of another architecture. Without Debian's build flags,
        # which name it above, the packages take Debian's name for the compiler's
        # target; the program's Depends comes from the target's libraries, written
        # beside the program whenever it is linked.
        if(NOT PSEUDO_RANDOM_DEBIAN_ARCH)
            find_program(PSEUDO_RANDOM_DPKG_ARCHITECTURE dpkg-architecture)
            if(NOT PSEUDO_RANDOM_DPKG_ARCHITECTURE)
                message(FATAL_ERROR "dpkg-architecture not found (Debian: dpkg-dev); it "
                                    "gives Debian's name of the target's architecture")
            endif()
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
            execute_process(COMMAND ${PSEUDO_RANDOM_DPKG_ARCHITECTURE} -t ${target}
                    -qDEB_HOST_ARCH
                OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        endif()

        list(GET CMAKE_FIND_ROOT_PATH 0 target_root)
        set(CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS ${PROJECT_BINARY_DIR}/pseudo-random-demo.depends)
        set(debian_depends ${CMAKE_CURRENT_LIST_DIR}/debian_depends.sh)
        add_custom_command(OUTPUT ${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS}
            COMMAND sh -c "sh \"$@\" >\"$0.new\" && mv \"$0.new\" \"$0\""
                ${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS}
                ${debian_depends} $<TARGET_FILE:pseudo_random_demo>
                ${target_root}/lib ${target_root}/lib64
            DEPENDS pseudo_random_demo ${debian_depends}
            COMMENT "Working out the Depends of ${PSEUDO_RANDOM_RUNTIME_PACKAGE}"
            VERBATIM)
        add_custom_target(pseudo_random_depends ALL DEPENDS ${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS})

        # The packages, once the workflow has written them, checked as the target gets
        # them, with the program's own test.
        add_custom_target(check-packages
            COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_cross_packages.sh ${PROJECT_BINARY_DIR}
                ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} ${target_root}
                $<TARGET_PROPERTY:pseudo_random_demo_main,PSEUDO_RANDOM_RUN_DEMO>
                $<TARGET_PROPERTY:pseudo_random_demo_main,PSEUDO_RANDOM_EXPECTED_OUTPUT>
                ${CMAKE_CROSSCOMPILING_EMULATOR}
            USES_TERMINAL VERBATIM)
    endif()

    # A description is the synopsis line, then the extended text, which CPack indents
    # by one blank; an empty line separates its paragraphs.
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${PSEUDO_RANDOM_RUNTIME_PACKAGE})
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION math)
    set(CPACK_DEBIAN_RUNTIME_DESCRIPTION [[
demonstration of a linear congruential generator
pseudo_random_demo seeds a small linear congruential generator with 122,
draws two numbers under the modulus 256 and prints them below a banner.
Every run prints the same four lines.

The generator steps its signed 32-bit state as (71 * state + 19) reduced
by the caller's modulus, with 32-bit wrap-around and a remainder that
keeps the sign of the sum. It is made for demonstration and teaching, not
for simulations, games of chance or security: it fails the standard tests
of randomness.]])

    set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${PSEUDO_RANDOM_DEV_PACKAGE})
    set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
    set(CPACK_DEBIAN_DEV_DESCRIPTION [[
minimal linear congruential generator (development files)
A static C++ library with one process-wide signed 32-bit state, seeded by
pseudo_random_seed and advanced by pseudo_random_next, which takes the
modulus of each draw from the caller.

It is made for demonstration and teaching, not for simulations, games of
chance or security: it fails the standard tests of randomness.

This package holds the header, the static library, a CMake package for
find_package(pseudo_random) and a pkg-config file.]])
endif()

include(CPack)
