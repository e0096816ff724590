#!/bin/sh
# Runs the linkage benchmark linked with the static library and with the shared one,
# each in turn ROUNDS times, and prints for each case the median time per call of
# each and their ratio, shared over static.
#
# usage: sh compare_linkage.sh STATIC_PROGRAM SHARED_PROGRAM [ROUNDS]
set -eu
[ $# -ge 2 ] || { echo "usage: sh compare_linkage.sh STATIC_PROGRAM SHARED_PROGRAM [ROUNDS]" >&2; exit 2; }
static=$1 shared=$2 rounds=${3:-5}
fail_label=compare_linkage.sh
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
make_scratch
# Taking turns, so that a change in the machine's load falls on both alike.
round=0
while [ "$round" -lt "$rounds" ]; do
    for linkage_program in "static $static" "shared $shared"; do
        linkage=${linkage_program%% *} program=${linkage_program#* }
        "$program" --benchmark_format=csv --benchmark_min_time=0.2 2>/dev/null |
            awk -F , -v linkage="$linkage" '$1 ~ /^"(fill|next_loop)\// { print linkage, $1, $4 }' \
                >>"$work/times" || fail "$program failed"
    done
    round=$((round + 1))
done
# The median of each case's times, static then shared, and the ratio.
LC_ALL=C sort -k 2,2 -k 1,1r -k 3,3g "$work/times" | awk '
    function median(   middle) {
        middle = int((count + 1) / 2)
        return count % 2 ? times[middle] : (times[middle] + times[middle + 1]) / 2
    }
    function flush() {
        if (count == 0) return
        value[linkage] = median()
        if (linkage == "static") { static_time = value["static"] }
        else {
            gsub(/"/, "", name)
            printf "%-24s %10.2f %10.2f %6.3f\n", name, static_time, value["shared"], value["shared"] / static_time
        }
        count = 0
    }
    BEGIN { printf "%-24s %10s %10s %6s\n", "case (modulus/draws)", "static ns", "shared ns", "ratio" }
    $1 != linkage || $2 != name { flush(); linkage = $1; name = $2 }
    { times[++count] = $3 }
    END { flush() }'
