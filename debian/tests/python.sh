#!/bin/sh
# The README's Python program, as it stands there, loads the installed shared library
# with ctypes and prints what its comments say, one a line.
set -eu
fail_label=python
# shellcheck source=tools/common.sh
. tools/common.sh
snippet=$AUTOPKGTEST_TMP/draws.py
sed -n '/^<!-- snippet: draws.py -->$/,/^```$/p' README.md | sed '1,2d;$d' >"$snippet"
[ -s "$snippet" ] || fail "README.md holds no draws.py"
sed -n 's|^print(.*)  # \(.*\)$|\1|p' "$snippet" >"$AUTOPKGTEST_TMP/expected"
(cd "$AUTOPKGTEST_TMP" && python3 draws.py) >"$AUTOPKGTEST_TMP/out" ||
    fail "python3 draws.py fails against the installed library"
cmp "$AUTOPKGTEST_TMP/expected" "$AUTOPKGTEST_TMP/out" ||
    fail "draws.py prints '$(paste -sd ' ' - <"$AUTOPKGTEST_TMP/out")', not what its comments say"
echo "draws.py prints $(paste -sd ' ' - <"$AUTOPKGTEST_TMP/out") through the installed library."
