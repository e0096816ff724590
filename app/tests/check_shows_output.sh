#!/bin/sh
# Checks a document's copy of the program's output against a good run's: the lines
# of a good run stand in TEXT one after the other (each may be indented), and every
# line of the program's output that TEXT quotes anywhere, with its number, is one
# that a good run writes.
#
# usage: check_shows_output.sh EXPECTED_OUTPUT TEXT LABEL
#   EXPECTED_OUTPUT  the exact standard output of a good run
#   TEXT             the document, as plain text
#   LABEL            the document's name in the failures
set -eu
expected=$1 text=$2 fail_label=$3
# shellcheck source-path=SCRIPTDIR/../.. source=tools/common.sh
. "$(dirname "$0")/../../tools/common.sh"

[ -s "$text" ] || fail "$text is empty or missing"
finding=$(awk -v expected="$expected" '
    BEGIN { while ((getline line <expected) > 0) want[++count] = line }
    { sub(/^[ \t]+/, ""); have[++lines] = $0 }
    END {
        for (start = 1; start + count - 1 <= lines; start++) {
            for (k = 1; k <= count && have[start + k - 1] == want[k]; k++) {}
            if (k > count) exit 0
        }
        for (k = 1; k <= count; k++) {
            found = 0
            for (i = 1; i <= lines && !found; i++) found = (have[i] == want[k])
            if (!found) {
                print "it does not show the line \"" want[k] "\""
                exit 1
            }
        }
        print "it does not show the program'\''s " count " lines one after the other"
        exit 1
    }
' "$text") || fail "$finding"

# The quoted lines, wherever the document breaks them; a failure in the loop ends the
# script, under set -e, with the loop's status.
tr -s ' \n' '  ' <"$text" | { grep -o 'PseudoRandom number: -\{0,1\}[0-9][0-9]*' || true; } |
    sort -u | while IFS= read -r line; do
        grep -qxF "$line" "$expected" || fail "it shows \"$line\", which a good run does not write"
    done
echo "$fail_label shows the program's lines as a good run writes them."
