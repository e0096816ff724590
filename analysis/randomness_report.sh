#!/bin/sh
# Runs the dieharder tests that randomness_tests.txt marks to run on the four streams
# of random_words, as many at a time as there are processors, and writes
# randomness.md from randomness.md.in with their results. The list must account for
# every test that dieharder -l offers, each run or left out with its reason. Every
# stream, test and option is fixed, so a rerun writes the same bytes.
#
# usage: randomness_report.sh DIEHARDER RANDOM_WORDS REPORT
#   REPORT  the report to write; the list and the template are beside this script
# The script runs itself as "randomness_report.sh --one DIEHARDER RANDOM_WORDS WORK
# GENERATOR NUMBER" for each test of each stream.
set -eu

# dieharder ignores the seed for a stream read from standard input; it is fixed all
# the same, so that nothing in the command is left to chance.
seed=1
output_options="-S $seed -D test_name -D pvalues -D assessment -c |"

# --one: runs one test on one stream and writes one line to WORK/GENERATOR.NUMBER: the
# test's number, its name, its p-values and its worst verdict. Two p-values are
# joined by ", "; more are given as their count, the lowest and the highest.
if [ "${1:-}" = --one ]; then
    dieharder=$2 random_words=$3 work=$4 generator=$5 number=$6
    options=$(awk -F '|' -v number="$number" '$1 == number { print $2 }' "$work/run")
    out=$work/$generator.$number
    # shellcheck disable=SC2086 # the options are separate words
    if ! "$random_words" "$generator" |
        "$dieharder" -g 200 -d "$number" $options $output_options \
            >"$out.out" 2>"$out.err" ||
        [ -s "$out.err" ] || ! grep -q '|' "$out.out"; then
        # One write, so that the reports of tests that fail side by side do not mix.
        { echo "randomness_report.sh: dieharder -d $number failed on $generator:"
          cat "$out.out" "$out.err"; } >"$out.failed"
        cat "$out.failed" >&2
        exit 1
    fi
    awk -F '|' -v number="$number" '
        { gsub(/ /, ""); name = $1; p[NR] = $2 }
        NR == 1 || $2 < low { low = $2 }
        NR == 1 || $2 > high { high = $2 }
        $3 == "FAILED" { verdict = "FAILED" }
        $3 == "WEAK" && verdict != "FAILED" { verdict = "WEAK" }
        END {
            pvalues = NR > 2 ? NR " p-values, " low " to " high : p[1] (NR == 2 ? ", " p[2] : "")
            print number "|" name "|" pvalues "|" (verdict == "" ? "PASSED" : verdict)
        }
    ' "$out.out" >"$out"
    exit 0
fi

dieharder=$1 random_words=$2 report=$3
here=$(dirname "$0")
generators='lcg lcg256 minstd mt19937'

fail_label='randomness report'
# shellcheck source=tools/common.sh
. "$here/../tools/common.sh"
require "$dieharder:dieharder"
[ -x "$random_words" ] || fail "$random_words is missing: build random_words first"
make_scratch
grep -v '^#' "$here/randomness_tests.txt" >"$work/tests"
grep -v '^[0-9]*|left out|' "$work/tests" >"$work/run"
grep '^[0-9]*|left out|' "$work/tests" >"$work/left_out" || true

# What dieharder offers, as "number|name", and the list must name each test once.
"$dieharder" -l >"$work/list"
version=$(sed -n 's/.*dieharder version \([^ ]*\) .*/\1/p' "$work/list")
[ -n "$version" ] || fail "no version in dieharder -l"
awk -F '\t' '$1 ~ /^ *-d [0-9]+ *$/ {
    number = $1; gsub(/[^0-9]/, "", number); name = $2; gsub(/^ +| +$/, "", name)
    print number "|" name
}' "$work/list" >"$work/offered"
cut -d '|' -f 1 "$work/offered" | sort >"$work/offered_numbers"
cut -d '|' -f 1 "$work/tests" | sort >"$work/listed_numbers"
if ! cmp -s "$work/offered_numbers" "$work/listed_numbers"; then
    echo "randomness_report.sh: randomness_tests.txt must name each test of dieharder -l once:" >&2
    sort -u "$work/listed_numbers" | comm -23 "$work/offered_numbers" - |
        sed 's/.*/  -d & is offered, but not listed/' >&2
    sort -u "$work/listed_numbers" | comm -13 "$work/offered_numbers" - |
        sed 's/.*/  -d & is listed, but dieharder does not offer it/' >&2
    uniq -d "$work/listed_numbers" | sed 's/.*/  -d & is listed more than once/' >&2
    exit 1
fi

start=$(date +%s)
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
numbers=$(cut -d '|' -f 1 "$work/run" | tr '\n' ' ')
for number in $numbers; do
    for generator in $generators; do
        echo "$generator $number"
    done
done | xargs -L 1 -P "$jobs" sh "$0" --one "$dieharder" "$random_words" "$work" ||
    exit 1
for generator in $generators; do
    for number in $numbers; do
        cat "$work/$generator.$number"
    done >"$work/$generator"
done

# The results, a row a test and a column a generator.
{
    printf '| test |'
    # shellcheck disable=SC2016,SC2086 # Markdown's backticks; the list of generators
    printf ' `%s` |' $generators
    printf '\n|---|'
    # shellcheck disable=SC2086 # the list of generators
    printf -- '---|%.0s' $generators
    printf '\n'
    paste -d '|' "$work/lcg" "$work/lcg256" "$work/minstd" "$work/mt19937" |
        awk -F '|' '{
            printf "| `%s` |", $2
            for (column = 3; column <= NF; column += 4) {
                printf " %s %s |", $(column + 1), $column
            }
            printf "\n"
        }'
} >"$work/results"

# How many tests each generator fails, as "lcg 17, lcg256 18, ...".
summary=
for generator in $generators; do
    summary="$summary${summary:+, }$generator $(grep -c '|FAILED$' "$work/$generator" || true)"
done

# What each test looks at, why the others are left out, and the exact commands, as
# run from the top of the build.
paste -d '|' "$work/lcg" "$work/run" |
    awk -F '|' '{ printf "- `%s` (`-d %s%s`): %s\n", $2, $1, ($6 == "" ? "" : " " $6), $7 }' \
        >"$work/reasons"
awk -F '|' 'NR == FNR { name[$1] = $2; next }
    { printf "- %s (`-d %s`): %s\n", name[$1], $1, $3 }' "$work/offered" "$work/left_out" \
    >"$work/left_out_reasons"
{
    echo '```'
    echo "for generator in $generators; do"
    while IFS='|' read -r number options _; do
        echo "    ./analysis/random_words \$generator | dieharder -g 200 -d $number${options:+ $options}" \
            "$output_options" | sed "s/-c |\$/-c '|'/"
    done <"$work/run"
    echo 'done'
    echo '```'
} >"$work/commands"

awk -v version="$version" -v summary="$summary" -v work="$work" \
    -v tests="$(wc -l <"$work/run" | tr -d ' ')" \
    -v offered="$(wc -l <"$work/offered" | tr -d ' ')" \
    -v left_out="$(wc -l <"$work/left_out" | tr -d ' ')" '
    function insert(name, line) { while ((getline line <(work "/" name)) > 0) print line }
    $0 == "@RESULTS@" { insert("results"); next }
    $0 == "@REASONS@" { insert("reasons"); next }
    $0 == "@LEFT_OUT@" { insert("left_out_reasons"); next }
    $0 == "@COMMANDS@" { insert("commands"); next }
    {
        gsub(/@VERSION@/, version); gsub(/@TESTS@/, tests); gsub(/@OFFERED@/, offered)
        gsub(/@LEFT_OUT_COUNT@/, left_out); gsub(/@SUMMARY@/, summary); print
    }
' "$here/randomness.md.in" >"$work/randomness.md"
mv "$work/randomness.md" "$report"
echo "randomness_report.sh: wrote $report in $(($(date +%s) - start)) s"
