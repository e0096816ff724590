# Read by cpack before it writes the zip. It fixes what the archive writers would
# otherwise take from the machine, so that one commit always gives the same bytes:
# every time stamp becomes the release's (SOURCE_DATE_EPOCH), and time zone and
# locale are fixed.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    # The date of the latest changelog entry, which Debian's tools take for the
    # packages too.
    execute_process(COMMAND dpkg-parsechangelog -STimestamp
        -l ${CPACK_PSEUDO_RANDOM_SOURCE_DIR}/debian/changelog
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No time for the zip's time stamps: dpkg-parsechangelog "
                            "(Debian: dpkg-dev) cannot read debian/changelog. Set "
                            "SOURCE_DATE_EPOCH to the release's time.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
# Zip entries store local time; C keeps the sort order and messages of the tools fixed.
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)
