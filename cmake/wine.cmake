# Runs the cross-built Windows executables under Wine, so that tests execute on the
# target. Wine keeps its prefix in the build tree, logs nothing and needs no display.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(PSEUDO_RANDOM_WINE wine)
    if(NOT PSEUDO_RANDOM_WINE)
        message(FATAL_ERROR
            "Wine is needed to run the Windows tests. On Debian, install it with:\n"
            "  dpkg --add-architecture i386 && apt-get update && apt-get install wine wine32:i386")
    endif()
    # Debian's wine runs 32-bit programs only with the i386 loader from wine32.
    if(EXISTS /usr/lib/wine/wine64 AND NOT EXISTS /usr/lib/wine/wine)
        message(FATAL_ERROR
            "Wine cannot run 32-bit programs without wine32. On Debian, install it with:\n"
            "  dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env
        --unset=DISPLAY --unset=WAYLAND_DISPLAY
        WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
        WINEDEBUG=-all
        # No Mono or Gecko: the tests need neither, and Wine would offer to install them.
        WINEDLLOVERRIDES=mscoree,mshtml=
        ${PSEUDO_RANDOM_WINE})
endif()

# Wine sets up its prefix on first use; do it once, before the tests run in parallel.
add_test(NAME wine.prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP target_runner)
