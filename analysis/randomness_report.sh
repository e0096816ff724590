#!/bin/sh
# Runs the dieharder tests listed in randomness_tests.txt on the four streams of
# random_words, the streams side by side and each stream's tests one after another,
# and writes randomness.md from randomness.md.in with their results. Every stream,
# test and option is fixed, so a rerun writes the same bytes.
#
# usage: randomness_report.sh DIEHARDER RANDOM_WORDS REPORT
#   REPORT  the report to write; the list and the template are beside this script
set -eu
dieharder=$1 random_words=$2 report=$3
here=$(dirname "$0")

generators='lcg lcg256 minstd mt19937'
# dieharder ignores the seed for a stream read from standard input; it is fixed all
# the same, so that nothing in the command is left to chance.
seed=1
output_options="-S $seed -D test_name -D pvalues -D assessment -c |"

command -v "$dieharder" >/dev/null 2>&1 ||
    { echo "randomness_report.sh: dieharder not found (Debian: dieharder)" >&2; exit 1; }
[ -x "$random_words" ] ||
    { echo "randomness_report.sh: $random_words is missing: build random_words first" >&2; exit 1; }

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$here/randomness_tests.txt" >"$work/tests"

# Runs every test on one stream and writes one line a test to $work/GENERATOR:
# the test's number, its name, its p-values joined by ", " and its worst verdict.
run_stream() {
    generator=$1
    while IFS='|' read -r number options _; do
        # shellcheck disable=SC2086 # the options are separate words
        if ! "$random_words" "$generator" |
            "$dieharder" -g 200 -d "$number" $options $output_options \
                >"$work/$generator.out" 2>"$work/$generator.err" ||
            [ -s "$work/$generator.err" ] || ! grep -q '|' "$work/$generator.out"; then
            echo "randomness_report.sh: dieharder -d $number failed on $generator:" >&2
            cat "$work/$generator.out" "$work/$generator.err" >&2
            return 1
        fi
        awk -F '|' -v number="$number" '
            { gsub(/ /, ""); name = $1; p = p (NR > 1 ? ", " : "") $2 }
            $3 == "FAILED" { verdict = "FAILED" }
            $3 == "WEAK" && verdict != "FAILED" { verdict = "WEAK" }
            END { print number "|" name "|" p "|" (verdict == "" ? "PASSED" : verdict) }
        ' "$work/$generator.out" >>"$work/$generator"
    done <"$work/tests"
}

start=$(date +%s)
pids=
for generator in $generators; do
    run_stream "$generator" &
    pids="$pids $!"
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
[ "$status" -eq 0 ] || exit 1

version=$("$dieharder" -l | sed -n 's/.*dieharder version \([^ ]*\) .*/\1/p')
[ -n "$version" ] || { echo "randomness_report.sh: no version in dieharder -l" >&2; exit 1; }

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

# What each test looks at, and the exact commands.
paste -d '|' "$work/lcg" "$work/tests" |
    awk -F '|' '{ printf "- `%s` (`-d %s%s`): %s\n", $2, $1, ($6 == "" ? "" : " " $6), $7 }' \
        >"$work/reasons"
{
    echo '```'
    echo "for generator in $generators; do"
    while IFS='|' read -r number options _; do
        echo "    random_words \$generator | dieharder -g 200 -d $number${options:+ $options}" \
            "$output_options" | sed "s/-c |\$/-c '|'/"
    done <"$work/tests"
    echo 'done'
    echo '```'
} >"$work/commands"

awk -v version="$version" -v summary="$summary" -v tests="$(wc -l <"$work/tests" | tr -d ' ')" -v work="$work" '
    function insert(name, line) { while ((getline line <(work "/" name)) > 0) print line }
    $0 == "@RESULTS@" { insert("results"); next }
    $0 == "@REASONS@" { insert("reasons"); next }
    $0 == "@COMMANDS@" { insert("commands"); next }
    { gsub(/@VERSION@/, version); gsub(/@TESTS@/, tests); gsub(/@SUMMARY@/, summary); print }
' "$here/randomness.md.in" >"$work/randomness.md"
mv "$work/randomness.md" "$report"
echo "randomness_report.sh: wrote $report in $(($(date +%s) - start)) s"
