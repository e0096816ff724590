#!/bin/sh
# Checks the shared library against the record of its interface:
# - its SONAME is the one that the symbols file names;
# - it exports exactly the names that the symbols file lists, none missing, none more;
# - each function of the record keeps its type: the record, declared again after
#   pseudo_random.h, compiles as C99 with every warning an error;
# - unless NEEDED is "any" (the sanitizers' and coverage's run-time), it needs no
#   library but the C library and the dynamic loader that PROGRAM names, which
#   __tls_get_addr comes from where the fill's per-thread cache needs it.
#
# usage: sh check_abi.sh LIBRARY SYMBOLS_FILE RECORD INCLUDE_DIR CC PROGRAM NEEDED
set -eu
[ $# -eq 7 ] || {
    echo "usage: sh check_abi.sh LIBRARY SYMBOLS_FILE RECORD INCLUDE_DIR CC PROGRAM NEEDED" >&2
    exit 2
}
library=$1 symbols=$2 include_dir=$4 cc=$5 program=$6 needed=$7
# The record is included from a scratch folder, so by its absolute path.
record=$(CDPATH='' cd -- "$(dirname -- "$3")" && pwd)/$(basename -- "$3")
fail_label=abi
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../../tools/common.sh"
require readelf:binutils "$cc:gcc"
make_scratch
name=$(basename "$library")
faults=

soname=$(readelf -dW "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]$/\1/p')
recorded_soname=$(sed -n '1s/ .*//p' "$symbols")
[ "$soname" = "$recorded_soname" ] ||
    faults="$faults
$name has the SONAME '$soname', the record $recorded_soname"

# The defined global names of the dynamic symbol table (Ndx is not UND), against
# the record's, each without its version. On ppc64el readelf adds a column, as
# "[<localentry>: 8]", to a function that has a local entry point.
readelf --dyn-syms -W "$library" | sed 's/\[<[a-z]*>: [0-9]*\] *//' |
    awk '$5 ~ /^(GLOBAL|WEAK|GNU_UNIQUE)$/ && $7 != "UND" { sub(/@.*/, "", $8); print $8 }' |
    LC_ALL=C sort -u >"$work/exported"
sed -n 's/^ \([^@ ]*\)@.*/\1/p' "$symbols" | LC_ALL=C sort -u >"$work/recorded"
missing=$(LC_ALL=C comm -13 "$work/exported" "$work/recorded" | paste -sd ' ' -)
unlisted=$(LC_ALL=C comm -23 "$work/exported" "$work/recorded" | paste -sd ' ' -)
[ -z "$missing" ] || faults="$faults
$name does not export $missing"
[ -z "$unlisted" ] || faults="$faults
$name exports what the record does not list: $unlisted"

# The record's functions are the symbols file's, and the header still declares them so.
sed -n 's/^[a-z].*[ *]\(pseudo_random_[a-z_]*\)(.*/\1/p' "$record" | LC_ALL=C sort -u >"$work/declared"
cmp -s "$work/declared" "$work/recorded" ||
    faults="$faults
$(basename "$record") declares $(paste -sd ' ' - <"$work/declared"), the symbols file lists $(paste -sd ' ' - <"$work/recorded")"
printf '#include <pseudo_random.h>\n#include "%s"\n' "$record" >"$work/types.c"
"$cc" -std=c99 -pedantic-errors -Wall -Wextra -Werror -fsyntax-only -I "$include_dir" \
    "$work/types.c" >"$work/types.log" 2>&1 ||
    faults="$faults
pseudo_random.h no longer declares the functions as $(basename "$record") does:
$(grep -E 'error|note' "$work/types.log")"

if [ "$needed" != any ]; then
    loader=$(readelf -lW "$program" | sed -n 's|.*program interpreter: \(.*\)\]$|\1|p')
    unexpected=$(readelf -dW "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' |
        grep -vx -e libc.so.6 -e "$(basename "${loader:-none}")" | paste -sd ' ' -)
    [ -z "$unexpected" ] || faults="$faults
$name needs $unexpected, beyond the C library and ${loader:-the loader}"
fi

[ -z "$faults" ] || fail "$name does not keep the 1.0.0 interface:$faults"
echo "$name: SONAME $soname, exports $(paste -sd ' ' - <"$work/exported"), each of the recorded type${loader:+, needs only $(readelf -dW "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | paste -sd ' ' -)}"
