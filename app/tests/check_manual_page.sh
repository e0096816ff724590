#!/bin/sh
# Reads the manual page as man shows it and checks what it says: a NAME and a
# SYNOPSIS that name the program, and an EXAMPLES section that shows the program's
# lines exactly as a good run writes them (check_shows_output.sh), as the page does
# wherever it quotes them.
#
# usage: check_manual_page.sh MAN PAGE EXPECTED_OUTPUT
#   MAN              the man program (man-db)
#   PAGE             the manual page's source, as the build writes it
#   EXPECTED_OUTPUT  the exact standard output of a good run
set -eu
fail_label="manual page"
# shellcheck source-path=SCRIPTDIR/../.. source=tools/common.sh
. "$(dirname "$0")/../../tools/common.sh"
man=$1 page=$2 expected=$3

[ -s "$page" ] || fail "$page is empty or missing"
make_scratch
# Plain ASCII text at a fixed width, whatever the terminal and locale.
LC_ALL=C MANWIDTH=80 MAN_KEEP_FORMATTING='' "$man" -l "$page" >"$work/page" 2>/dev/null ||
    fail "man cannot show $page"

# section NAME: the section's lines, without their indentation.
section() {
    awk -v name="$1" '
        /^[A-Z][A-Z ]*$/ { inside = ($0 == name); next }
        inside { sub(/^ +/, ""); print }
    ' "$work/page"
}

section NAME >"$work/name"
[ -s "$work/name" ] || fail "the page has no NAME section"
grep -q '^pseudo_random_demo - [a-z]' "$work/name" ||
    fail "the NAME section does not begin with \"pseudo_random_demo - \" and what it does"

section SYNOPSIS >"$work/synopsis"
[ -s "$work/synopsis" ] || fail "the page has no SYNOPSIS section"
grep -q '^pseudo_random_demo\( \|$\)' "$work/synopsis" ||
    fail "the SYNOPSIS section does not show the command pseudo_random_demo"

section EXAMPLES >"$work/examples"
[ -s "$work/examples" ] || fail "the page has no EXAMPLES section"
sh "$(dirname "$0")/check_shows_output.sh" "$expected" "$work/examples" "manual page, EXAMPLES"
# The rest of the page quotes the program's lines too.
sh "$(dirname "$0")/check_shows_output.sh" "$expected" "$work/page" "manual page" >/dev/null
echo "The manual page has its NAME and SYNOPSIS."
