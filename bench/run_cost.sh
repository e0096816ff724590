#!/bin/sh
# Counts the instructions of one whole run of each program with callgrind, from the
# dynamic loader's first instruction to the exit, and prints their ratio. Counts,
# unlike times, repeat exactly on a busy machine.
#
# usage: run_cost.sh VALGRIND PROGRAM BASELINE
set -eu
valgrind=$1 program=$2 baseline=$3

fail_label='run cost'
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
require "$valgrind:valgrind"
make_scratch

count() {
    # Both programs run with the same empty environment, which the loader also reads.
    env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/out" \
        --log-file="$work/log" "$1" >/dev/null
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

program_count=$(count "$program")
baseline_count=$(count "$baseline")
printf '%-20s %12s instructions\n' "$(basename "$program")" "$program_count"
printf '%-20s %12s instructions\n' "$(basename "$baseline")" "$baseline_count"
awk -v a="$program_count" -v b="$baseline_count" \
    'BEGIN { printf "ratio                %12.3f\n", a / b }'
