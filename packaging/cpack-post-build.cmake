# Run by cpack after it has written the zip, before it copies it into the package
# folder. It writes the zip again so that its bytes depend only on the files it
# holds, not on the umask or on the order in which the file system lists them:
# - every folder and program is given the mode 0755 and every other file 0644, since
#   CPack stages the files under the umask (a folder of CPack's would be 0700 under
#   umask 077);
# - the entries go in the order of their names (CPack takes the file system's
#   order), from the files that CPack staged.
# Every time stamp is the release's, SOURCE_DATE_EPOCH, which
# cpack-project-config.cmake sets.

# Gives the given folders and files, and all that the folders hold, their modes: 0755
# to a folder or a program, 0644 to any other file (X gives the execute bits to folders
# and to the files that had one).
function(normalise_modes)
    execute_process(COMMAND chmod -R u=rwX,go=rX -- ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(rewrite_zip package)
    find_program(ZIP zip)
    if(NOT ZIP)
        message(FATAL_ERROR "zip not found (Debian: zip); it writes the Windows zip")
    endif()
    file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${CPACK_TOPLEVEL_DIRECTORY}
        ${CPACK_TEMPORARY_DIRECTORY}/*)
    list(SORT entries)
    set(staged ${entries})
    list(TRANSFORM staged PREPEND ${CPACK_TOPLEVEL_DIRECTORY}/)
    normalise_modes(${staged})
    # zip takes each entry's time from its file, and with -X it stores no other time
    # (nor owner) than that DOS time, in local time, which is UTC here.
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} -- ${entries}
        WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${package})
    execute_process(COMMAND ${ZIP} -X -9 -q ${package} -- ${entries}
        WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        rewrite_zip(${package})
    else()
        message(FATAL_ERROR "No rule to write ${package} again")
    endif()
endforeach()
