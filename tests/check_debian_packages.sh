#!/bin/sh
# Checks the Debian packages as a user of this machine gets them: installs them with
# apt-get, uses the program, its manual page and the library from /usr, then removes
# them and checks that none of their files is left. Needs root.
#
# usage: check_debian_packages.sh EXPECTED_OUTPUT DEB...
set -eu
expected=$1
shift
tests=$(cd "$(dirname "$0")" && pwd)
packages="pseudo-random-demo libpseudo-random-dev"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL (Debian packages): $*" >&2
    exit 1
}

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
cmp "$expected" "$work/out" || fail "pseudo_random_demo wrote other lines than $expected"
[ "$(man -w pseudo_random_demo)" = /usr/share/man/man1/pseudo_random_demo.1.gz ] ||
    fail "man -w does not find the manual page in /usr/share/man/man1"
sh "$tests/check_consumer.sh" find_package /usr
sh "$tests/check_consumer.sh" pkg_config /usr

# shellcheck disable=SC2086 # a list of package names
dpkg -L $packages | sort -u >"$work/files"
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get purge -y $packages
status=0
while read -r path; do
    # Folders that other packages share stay; anything else of these packages must go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [ -z "$(ls -A "$path")" ]; }; then
        echo "FAIL (Debian packages): $path is left after removal" >&2
        status=1
    fi
done <"$work/files"
[ "$status" -eq 0 ] && echo "Both packages install, work from /usr and leave nothing behind."
exit $status
