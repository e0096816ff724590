# Install rules: the program with its manual page and documents, and the generator as
# a library that other projects find through CMake or pkg-config. The component
# `runtime` holds the program, `dev` the library; each becomes one Debian package.
set(PSEUDO_RANDOM_RUNTIME_PACKAGE pseudo-random-demo)
set(PSEUDO_RANDOM_DEV_PACKAGE libpseudo-random-dev)

# On a multiarch system (Debian and its derivatives) libraries go in lib/<triplet>
# under every prefix: Debian's packages need it, and the system's linker, CMake and
# pkg-config all search there.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (lib)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The changelog records each release's version; the newest must be the project's.
file(STRINGS packaging/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "\\(${PROJECT_VERSION}\\)")
    message(FATAL_ERROR "packaging/debian/changelog must begin with the version ${PROJECT_VERSION}")
endif()

# The program. On Windows it sits at the top of the folder, beside its license and
# a README for Windows users, both with the CR LF line ends that Windows expects.
if(WIN32)
    install(TARGETS pseudo_random_demo RUNTIME DESTINATION . COMPONENT runtime)
    get_target_property(PSEUDO_RANDOM_BANNER pseudo_random_banner PSEUDO_RANDOM_BANNER)
    configure_file(packaging/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION . COMPONENT runtime)
else()
    install(TARGETS pseudo_random_demo RUNTIME COMPONENT runtime)

    # Debian policy wants manual pages and changelogs compressed with gzip -9n: no
    # file name or time stamp is stored, so the result depends on the content only.
    find_program(PSEUDO_RANDOM_GZIP gzip REQUIRED)
    set(compressed_dir ${CMAKE_BINARY_DIR}/compressed)
    set(compressed_files)
    get_target_property(manual_page pseudo_random_demo PSEUDO_RANDOM_MANUAL_PAGE)
    foreach(source IN ITEMS ${manual_page} ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
        cmake_path(GET source FILENAME name)
        add_custom_command(OUTPUT ${compressed_dir}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${compressed_dir}/${name}
            COMMAND ${PSEUDO_RANDOM_GZIP} -9nf ${compressed_dir}/${name}
            DEPENDS ${source}
            VERBATIM)
        list(APPEND compressed_files ${compressed_dir}/${name}.gz)
    endforeach()
    add_custom_target(pseudo_random_compressed_docs ALL DEPENDS ${compressed_files})

    install(FILES ${compressed_dir}/pseudo_random_demo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
    # Each package's documents: the license in Debian's machine-readable form, and
    # the changelog.
    foreach(component IN ITEMS RUNTIME DEV)
        string(TOLOWER ${component} component_name)
        install(FILES packaging/debian/copyright ${compressed_dir}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PSEUDO_RANDOM_${component}_PACKAGE}
            COMPONENT ${component_name})
    endforeach()
endif()

# The library, its header and its CMake package.
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/pseudo_random)
install(TARGETS pseudo_random EXPORT pseudo_random-targets
    ARCHIVE COMPONENT dev
    FILE_SET HEADERS COMPONENT dev)
install(EXPORT pseudo_random-targets NAMESPACE pseudo_random::
    DESTINATION ${package_dir} COMPONENT dev)
configure_package_config_file(cmake/pseudo_random-config.cmake.in
    pseudo_random-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(pseudo_random-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/pseudo_random-config.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/pseudo_random-config-version.cmake
    DESTINATION ${package_dir} COMPONENT dev)

# The pkg-config file names the prefix, which is chosen only at install time (by
# `cmake --install --prefix` or by CPack), so it is written then. Its folders are
# given relative to ${prefix} unless they were set as absolute paths.
foreach(dir IN ITEMS INCLUDEDIR LIBDIR)
    string(TOLOWER ${dir} name)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(pc_${name} "${CMAKE_INSTALL_${dir}}")
    else()
        set(pc_${name} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
set(pc_template ${CMAKE_CURRENT_LIST_DIR}/pseudo_random.pc.in)
set(pc_file ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/pseudo_random.pc)
install(CODE "
    set(pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(pc_includedir [[${pc_includedir}]])
    set(pc_libdir [[${pc_libdir}]])
    set(PROJECT_VERSION ${PROJECT_VERSION})
    configure_file([[${pc_template}]] [[${pc_file}]] @ONLY)
    " COMPONENT dev)
install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# A stripped install (CPack's, or `cmake --install --strip`) also drops what Debian's
# own stripping drops: the compilers' .comment and the .note sections that no tool
# reads, from the program and from the objects in the library. The library keeps its
# symbols, without which nothing links with it: only its debug information goes.
function(pseudo_random_strip_unneeded component file)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND [[${CMAKE_STRIP}]]
                --remove-section=.comment --remove-section=.note ${ARGN}
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()" COMPONENT ${component})
endfunction()
if(NOT WIN32 AND CMAKE_STRIP)
    pseudo_random_strip_unneeded(runtime
        ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:pseudo_random_demo>)
    pseudo_random_strip_unneeded(dev
        ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:pseudo_random>
        --strip-debug --enable-deterministic-archives)
endif()
