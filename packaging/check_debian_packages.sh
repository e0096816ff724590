#!/bin/sh
# Checks the Debian packages as a user of this machine gets them: installs them with
# apt-get, uses the program, its manual page and the library from /usr, then removes
# them and checks that none of their files is left. Needs root.
#
# usage: check_debian_packages.sh DEB...
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
fail_label='Debian packages'
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require apt-get:apt dpkg:dpkg man:man-db cmake:cmake ctest:cmake ninja:ninja-build \
    pkg-config:pkgconf
packages=$(sed -n 's/^Package: *//p' "$root/debian/control" | paste -sd ' ' -)

make_scratch
# A check that fails before the end removes the packages too.
purged=no
# shellcheck disable=SC2086 # a list of package names
trap '[ "$purged" = yes ] ||
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $packages >/dev/null 2>&1
    rm -rf "$work"' EXIT

# apt-get takes a package file only by a path that starts with / or ./.
debs=
for deb in "$@"; do
    debs="$debs $(realpath "$deb")"
done
# shellcheck disable=SC2086 # a list of paths
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $debs

[ "$(command -v pseudo_random_demo)" = /usr/bin/pseudo_random_demo ] ||
    fail "pseudo_random_demo on the PATH is not /usr/bin/pseudo_random_demo"
pseudo_random_demo >"$work/out" || fail "pseudo_random_demo exited with status $?"
cmp "$root/app/tests/expected_output.txt" "$work/out" ||
    fail "pseudo_random_demo wrote other lines than app/tests/expected_output.txt"
[ "$(man -w pseudo_random_demo)" = /usr/share/man/man1/pseudo_random_demo.1.gz ] ||
    fail "man -w does not find the manual page in /usr/share/man/man1"

# The C++11 consumer project, built against /usr with find_package and pkg-config;
# the package's own file list says where the pkg-config file must point.
libdir=$(dpkg -L "$(echo "$packages" | tr ' ' '\n' | grep -- '-dev$')" | sed -n 's|/pkgconfig/pseudo_random\.pc$||p')
for way in find_package pkg_config; do
    ctest --build-and-test "$root/consumers/draws" "$work/consumer-$way" --build-generator Ninja \
        --build-options -DPSEUDO_RANDOM_FROM=$way -DPSEUDO_RANDOM_EXPECTED_PREFIX=/usr \
        -DPSEUDO_RANDOM_EXPECTED_LIBDIR="$libdir" \
        --test-command ctest --output-on-failure >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the consumer does not build with $way against /usr"; }
done

# shellcheck disable=SC2086 # a list of package names
dpkg -L $packages | sort -u >"$work/files"
# shellcheck disable=SC2086 # a list of package names
DEBIAN_FRONTEND=noninteractive apt-get purge -y $packages
purged=yes
status=0
while read -r path; do
    # Folders that other packages share stay; anything else of these packages must go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [ -z "$(ls -A "$path")" ]; }; then
        echo "FAIL (Debian packages): $path is left after removal" >&2
        status=1
    fi
done <"$work/files"
[ "$status" -eq 0 ] && echo "The packages install, work from /usr and leave nothing behind."
exit $status
