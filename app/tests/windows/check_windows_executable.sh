#!/bin/sh
# Checks that a program is a 32-bit Windows console executable that a bare Windows
# installation can start: PE32 for i386, console subsystem, and no imported DLL
# beyond the system's own.
#
# usage: check_windows_executable.sh OBJDUMP EXECUTABLE
set -u
objdump=$1 executable=$2
fail_label='windows executable'
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../../../tools/common.sh"

headers=$("$objdump" -p "$executable") || fail "$objdump cannot read $executable"

echo "$headers" | grep -q 'file format pei-i386' ||
    fail "$executable is not a PE32 executable for i386"
echo "$headers" | grep -Eq '^Subsystem[[:space:]].*\(Windows CUI\)' ||
    fail "$executable is not a console program"

dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || fail "no imported DLL found in $executable"
foreign=
for dll in $dlls; do
    case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) foreign="$foreign $dll" ;;
    esac
done
[ -z "$foreign" ] || fail "$executable imports$foreign, which Windows does not provide"
