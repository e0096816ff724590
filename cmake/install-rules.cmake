# Install rules: the program with its manual page and documents, and the generator as
# a library that other projects find through CMake or pkg-config. The component
# `runtime` holds the program and the shared library, `dev` what building against
# the library needs; the Windows zip takes `runtime`.

# On a multiarch system (Debian and its derivatives) libraries go in lib/<triplet>
# under every prefix: Debian's packages need it, and the system's linker, CMake and
# pkg-config all search there.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (lib)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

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

    # The manual page as it stands: a packager compresses it as its system wants.
    get_target_property(manual_page pseudo_random_demo PSEUDO_RANDOM_MANUAL_PAGE)
    install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()

# The library, its headers and its CMake package. The shared library's link name,
# libpseudo_random.so, is for building only.
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/pseudo_random)
set(library_targets pseudo_random pseudo_random_headers pseudo_random_static)
if(TARGET pseudo_random_shared)
    list(APPEND library_targets pseudo_random_shared)
endif()
install(TARGETS ${library_targets} EXPORT pseudo_random-targets
    ARCHIVE COMPONENT dev
    LIBRARY COMPONENT runtime NAMELINK_COMPONENT dev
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
foreach(module_libs IN ITEMS "pseudo_random|-L\${libdir} -lpseudo_random"
        "pseudo_random_static|-L\${libdir} -l:libpseudo_random.a")
    string(REPLACE "|" ";" module_libs "${module_libs}")
    list(GET module_libs 0 pc_module)
    list(GET module_libs 1 pc_libs)
    set(pc_file ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${pc_module}.pc)
    install(CODE "
        set(pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
        set(pc_includedir [[${pc_includedir}]])
        set(pc_libdir [[${pc_libdir}]])
        set(pc_libs [[${pc_libs}]])
        set(PROJECT_VERSION ${PROJECT_VERSION})
        configure_file([[${pc_template}]] [[${pc_file}]] @ONLY)
        " COMPONENT dev)
    install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()
