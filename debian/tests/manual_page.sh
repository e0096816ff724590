#!/bin/sh
# man finds the program's manual page in /usr/share/man/man1, and shows it with its
# NAME, SYNOPSIS and the program's lines as a good run writes them.
set -eu
fail_label="manual-page"
# shellcheck source=tools/common.sh
. tools/common.sh
page=$(man -w pseudo_random_demo 2>/dev/null) || fail "man finds no page pseudo_random_demo"
[ "${page%/*}" = /usr/share/man/man1 ] ||
    fail "man finds the page $page, not one in /usr/share/man/man1"
TMPDIR=$AUTOPKGTEST_TMP sh app/tests/check_manual_page.sh man "$page" app/tests/expected_output.txt
