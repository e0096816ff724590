#!/bin/sh
# Builds the project in consumers/draws against the installed library, in C++11 or
# in C99 alone, taking the library in with find_package or pkg-config, and runs its
# test of the draws. Either way must take the files that libpseudo-random-dev
# installed, not another copy.
#
# usage: consumer.sh WAY LANGUAGE
#   WAY       find_package or pkg_config
#   LANGUAGE  CXX or C
set -eu
way=$1 language=$2
fail_label="$way, $language"
# shellcheck source=tools/common.sh
. tools/common.sh
case $way in
find_package) file=cmake/pseudo_random/pseudo_random-config.cmake ;;
pkg_config) file=pkgconfig/pseudo_random.pc ;;
*) fail "unknown way $way" ;;
esac
# The library folder, as the package's own file list gives it.
libdir=$(dpkg -L libpseudo-random-dev | while read -r path; do
    case $path in */"$file") echo "${path%/"$file"}" ;; esac
done)
[ -n "$libdir" ] || fail "libpseudo-random-dev holds no $file"
set -- -DPSEUDO_RANDOM_FROM="$way" -DPSEUDO_RANDOM_CALLER_LANGUAGE="$language"
# The project checks pkg-config's prefix and folder itself.
[ "$way" = find_package ] ||
    set -- "$@" -DPSEUDO_RANDOM_EXPECTED_PREFIX=/usr -DPSEUDO_RANDOM_EXPECTED_LIBDIR="$libdir"

build=$AUTOPKGTEST_TMP/build
ctest --build-and-test consumers/draws "$build" --build-generator Ninja --build-options "$@" \
    --test-command ctest --output-on-failure >"$AUTOPKGTEST_TMP/log" 2>&1 ||
    { cat "$AUTOPKGTEST_TMP/log" >&2; fail "the consumer does not build, or does not draw 681 and 370"; }
if [ "$way" = find_package ]; then
    found=$(sed -n 's/^pseudo_random_DIR:PATH=//p' "$build/CMakeCache.txt")
    [ "$found" = "$libdir/${file%/*}" ] ||
        fail "find_package took the package in $found, not in $libdir/${file%/*}"
fi
echo "The $language consumer builds with $way against /usr and draws 681 and 370."
