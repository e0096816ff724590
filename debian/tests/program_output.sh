#!/bin/sh
# The installed program, found on the PATH in /usr/bin, writes the four lines of a
# good run and exits with status 0.
set -eu
fail_label="program-output"
# shellcheck source=tools/common.sh
. tools/common.sh
program=$(command -v pseudo_random_demo) || fail "pseudo_random_demo is not on the PATH"
[ "$program" = /usr/bin/pseudo_random_demo ] ||
    fail "pseudo_random_demo on the PATH is $program, not /usr/bin/pseudo_random_demo"
pseudo_random_demo >"$AUTOPKGTEST_TMP/out" || fail "pseudo_random_demo exited with status $?"
cmp app/tests/expected_output.txt "$AUTOPKGTEST_TMP/out" >&2 ||
    fail "pseudo_random_demo wrote other lines than app/tests/expected_output.txt"
echo "pseudo_random_demo writes a good run's four lines."
