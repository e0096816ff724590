# Run by cpack after it has written the packages, before it copies them into the
# package folder: lists their SHA-256 sums in SHA256SUMS there, in the form that
# `sha256sum -c` checks.
set(lines "")
list(SORT CPACK_PACKAGE_FILES)
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
    file(SHA256 ${package_file} sum)
    cmake_path(GET package_file FILENAME name)
    string(APPEND lines "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${lines}")
