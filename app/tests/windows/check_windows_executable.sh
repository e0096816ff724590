#!/bin/sh
# Checks that a program is a 32-bit Windows console executable that a bare Windows
# installation can start: PE32 for i386, console subsystem, and no imported DLL
# beyond the system's own.
#
# usage: check_windows_executable.sh OBJDUMP EXECUTABLE
set -u
objdump=$1 executable=$2

headers=$("$objdump" -p "$executable") || exit 1

echo "$headers" | grep -q 'file format pei-i386' ||
    { echo "FAIL: $executable is not a PE32 executable for i386" >&2; exit 1; }
echo "$headers" | grep -Eq '^Subsystem[[:space:]].*\(Windows CUI\)' ||
    { echo "FAIL: $executable is not a console program" >&2; exit 1; }

dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || { echo "FAIL: no imported DLL found in $executable" >&2; exit 1; }
status=0
for dll in $dlls; do
    case $dll in
    kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *)
        echo "FAIL: $executable imports $dll, which Windows does not provide" >&2
        status=1
        ;;
    esac
done
exit $status
