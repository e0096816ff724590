# Read by cpack before it writes the packages. It fixes what the archive writers would
# otherwise take from the machine, so that one commit always gives the same bytes:
# every time stamp becomes the commit's (SOURCE_DATE_EPOCH), and time zone and
# locale are fixed.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(source_dir ${CPACK_PSEUDO_RANDOM_SOURCE_DIR})
    # The time of the commit being built, when the source tree is a git checkout of
    # its own (not a folder inside some other repository).
    execute_process(COMMAND git -C ${source_dir} rev-parse --show-toplevel
        OUTPUT_VARIABLE top_level OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND top_level STREQUAL source_dir)
        execute_process(COMMAND git -C ${source_dir} log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed ERROR_QUIET)
    endif()
    # Otherwise the date of the latest changelog entry, as Debian's tools take it.
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        execute_process(COMMAND dpkg-parsechangelog -STimestamp
            -l ${source_dir}/packaging/debian/changelog
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed ERROR_QUIET)
    endif()
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No time for the packages' time stamps: ${source_dir} is not "
                            "a git checkout and dpkg-parsechangelog (Debian: dpkg-dev) is "
                            "missing. Set SOURCE_DATE_EPOCH to the release's time.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
# Zip entries store local time; C keeps the sort order and messages of the tools fixed.
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)

# A cross build's program depends on what its build worked out (see cpack.cmake).
if(CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS)
    if(NOT EXISTS ${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS})
        message(FATAL_ERROR "${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS} is missing: build first")
    endif()
    file(READ ${CPACK_PSEUDO_RANDOM_RUNTIME_DEPENDS} CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS)
    string(STRIP "${CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS}" CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS)
endif()
