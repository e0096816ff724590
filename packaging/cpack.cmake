# The zip of the program for Windows. The Debian packages are made by debhelper,
# from debian/.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the pseudo_random_demo authors")
set(CPACK_PACKAGE_CONTACT "the pseudo_random_demo authors <authors@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)

# The same bytes from every build of a commit: fixed time stamps, time zone and
# locale, folders that keep their mode whatever the umask, and the zip written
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
    include(CPack)
endif()
