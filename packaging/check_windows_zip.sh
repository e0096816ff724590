#!/bin/sh
# Checks the Windows download as a user gets it: unpacks the zip into a scratch
# folder, runs the program from there, checks its imports and version resource, and
# that its text files have the CR LF line ends of Windows.
#
# usage: check_windows_zip.sh ZIP RUN_DEMO EXPECTED_OUTPUT CHECK_IMPORTS OBJDUMP
#                             PRINT_VERSION_INFO VERSION_INFO RUNNER...
#   RUN_DEMO            the program's end-to-end test, run_demo.sh
#   CHECK_IMPORTS       the check of the DLLs it imports, check_windows_executable.sh
#   VERSION_INFO        what print_version_info must print for the program
#   RUNNER              the command that runs a Windows program here (Wine)
set -eu
zip=$1 run_demo=$2 expected=$3 check_imports=$4 objdump=$5 print_version_info=$6
version_info=$7
shift 7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL (zip): $*" >&2
    exit 1
}

command -v unzip >/dev/null || fail "unzip not found (Debian: unzip)"
[ -f "$zip" ] || fail "$zip does not exist; build it with: cmake --workflow --preset windows-package"
unzip -q "$zip" -d "$work"
folder=$work/$(basename "$zip" .zip)
for file in pseudo_random_demo.exe LICENSE.txt README.txt; do
    [ -f "$folder/$file" ] || fail "the zip has no $(basename "$folder")/$file"
done
for file in LICENSE.txt README.txt; do
    ! grep -q -v "$(printf '\r')\$" "$folder/$file" || fail "$file has a line that does not end in CR LF"
done

(cd "$folder" && sh "$run_demo" file "$expected" crlf "$@" ./pseudo_random_demo.exe)
sh "$check_imports" "$objdump" "$folder/pseudo_random_demo.exe"
"$@" "$print_version_info" "$folder/pseudo_random_demo.exe" | tr -d '\r' | diff -u "$version_info" - ||
    fail "the version resource differs from $version_info"
sections=$("$objdump" -h "$folder/pseudo_random_demo.exe") ||
    fail "$objdump cannot read the sections of pseudo_random_demo.exe"
echo "$sections" | grep -q '^ *[0-9]* *\.text ' ||
    fail "$objdump shows no .text section in pseudo_random_demo.exe"
if echo "$sections" | grep -q '\.debug_'; then
    fail "pseudo_random_demo.exe is not stripped"
fi
echo "The zip's program runs from a scratch folder, imports only system DLLs and carries its version."
