#!/bin/sh
# find_package(pseudo_random 2) refuses the installed version 1.0.0, and says so.
set -eu
fail_label="version-2-refused"
# shellcheck source=tools/common.sh
. tools/common.sh
log=$AUTOPKGTEST_TMP/log
if cmake -S consumers/draws -B "$AUTOPKGTEST_TMP/build" -G Ninja \
    -DPSEUDO_RANDOM_CALLER_LANGUAGE=C -DPSEUDO_RANDOM_REQUIRED_VERSION=2 >"$log" 2>&1; then
    fail "find_package accepted the installed package for a request of version 2"
fi
# CMake lists the package that it found and refused with its version.
tr '\n' ' ' <"$log" | grep -q 'not accepted: *[^ ]*/pseudo_random-config\.cmake, version: 1\.0\.0' ||
    { cat "$log" >&2; fail "configuring failed, but not by refusing version 1.0.0"; }
echo "find_package refuses version 1.0.0 for a request of version 2."
