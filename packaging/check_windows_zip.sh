#!/bin/sh
# Checks the Windows download as a user gets it: unpacks the zip into a scratch
# folder, runs the program from there, checks its imports and version resource, that
# its LICENSE.txt is the project's license and its README.txt names the version, says
# how to run the program and shows its lines, and that both text files have the CR LF
# line ends of Windows.
#
# usage: check_windows_zip.sh ZIP VERSION LICENSE RUN_DEMO EXPECTED_OUTPUT CHECK_IMPORTS
#                             OBJDUMP PRINT_VERSION_INFO VERSION_INFO RUNNER...
#   VERSION             the project's version
#   LICENSE             the project's LICENSE, which LICENSE.txt must be with CR LF
#   RUN_DEMO            the program's end-to-end test, run_demo.sh
#   CHECK_IMPORTS       the check of the DLLs it imports, check_windows_executable.sh
#   VERSION_INFO        what print_version_info must print for the program
#   RUNNER              the command that runs a Windows program here (Wine)
set -eu
zip=$1 version=$2 license=$3 run_demo=$4 expected=$5 check_imports=$6 objdump=$7
print_version_info=$8 version_info=$9
shift 9
fail_label=zip
# shellcheck source-path=SCRIPTDIR/.. source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
make_scratch

require unzip:unzip
[ -f "$zip" ] || fail "$zip does not exist; build it with: cmake --workflow --preset windows-package"
unzip -q "$zip" -d "$work"
folder=$work/$(basename "$zip" .zip)
for file in pseudo_random_demo.exe LICENSE.txt README.txt; do
    [ -f "$folder/$file" ] || fail "the zip has no $(basename "$folder")/$file"
done
for file in LICENSE.txt README.txt; do
    ! grep -q -v "$(printf '\r')\$" "$folder/$file" || fail "$file has a line that does not end in CR LF"
done
# The license's notice must ship with the program: LICENSE.txt is LICENSE, line for line.
sed 's/$/\r/' "$license" | cmp -s - "$folder/LICENSE.txt" ||
    fail "LICENSE.txt is not the project's LICENSE with CR LF line ends"
tr -d '\r' <"$folder/README.txt" >"$work/README.txt"
[ "$(head -n 1 "$work/README.txt")" = "pseudo_random_demo $version" ] ||
    fail "README.txt does not begin with \"pseudo_random_demo $version\""
# How to run it: in the folder that the zip unpacks to, the command on a line of its own.
grep -qF "$(basename "$folder")" "$work/README.txt" ||
    fail "README.txt does not name the folder $(basename "$folder") to run the program in"
grep -Eq '(^|[: ])pseudo_random_demo(\.exe)?$' "$work/README.txt" ||
    fail "README.txt shows no command that runs pseudo_random_demo"
sh "$(dirname "$0")/../app/tests/check_shows_output.sh" "$expected" "$work/README.txt" \
    "zip, README.txt" >/dev/null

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
echo "The zip's program runs from a scratch folder, imports only system DLLs and carries its version; LICENSE.txt is the license and README.txt says how to run it."
