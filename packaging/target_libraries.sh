#!/bin/sh
# Fetches Debian's own libc6 and libgcc-s1 of each architecture ARCH from the
# archive this machine's apt uses, and unpacks each into FOLDER/ARCH/PACKAGE as a
# package's build tree: its files, and its control files (shlibs, symbols) in
# DEBIAN/. dh_shlibdeps reads the Depends of a cross-built program from these
# (dpkg-shlibdeps -S), so the build machine need not install the target's C library
# through multiarch, which Debian 12 cannot do for every architecture and which
# would put a second loader in the way of qemu-user's.
#
# FOLDER is kept: an architecture whose trees are there is not fetched again, since
# its package lists alone are some 20 MB. apt runs with a state of its own under
# FOLDER/apt, removed afterwards, so nothing of the machine's package state is read
# or changed.
#
# usage: sh packaging/target_libraries.sh FOLDER ARCH...
set -eu
fail_label=target_libraries.sh
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
require apt-get:apt dpkg-deb:dpkg
[ $# -ge 2 ] || fail "usage: sh packaging/target_libraries.sh FOLDER ARCH..."
# Absolute, since apt downloads in a folder below it.
mkdir -p "$1"
folder=$(CDPATH='' cd -- "$1" && pwd)
shift
packages="libc6 libgcc-s1"

names=
for arch in "$@"; do
    for package in $packages; do
        [ -d "$folder/$arch/$package/DEBIAN" ] || names="$names $package:$arch"
    done
done
[ -n "$names" ] || exit 0

state=$folder/apt
rm -rf "$state"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
: >"$state/status"
# One word an option, whatever the folder's path holds.
set -- -qq -o "Dir::State::Lists=$state/lists" -o "Dir::State::status=$state/status" \
    -o "Dir::Cache=$state/cache"
for name in $names; do
    set -- "$@" -o "APT::Architectures::=${name#*:}"
done
# apt hands downloads to its own user, which cannot write into a scratch folder of
# root's; as root, it downloads as root at once rather than warn.
[ "$(id -u)" != 0 ] || set -- "$@" -o APT::Sandbox::User=root

apt-get "$@" update || fail "apt-get cannot read the archive's package lists"
# shellcheck disable=SC2086 # one word a package
(cd "$state/debs" && apt-get "$@" download $names) || fail "apt-get cannot download$names"

# Each tree is moved into place whole, so that an interrupted run leaves none half made.
for name in $names; do
    package=${name%:*} arch=${name#*:}
    set -- "$state/debs/${package}_"*"_$arch.deb"
    [ $# -eq 1 ] && [ -f "$1" ] || fail "no single $package for $arch in $state/debs"
    tree=$state/tree
    rm -rf "$tree"
    dpkg-deb -x "$1" "$tree"
    dpkg-deb -e "$1" "$tree/DEBIAN"
    mkdir -p "$folder/$arch"
    rm -rf "${folder:?}/$arch/$package"
    mv "$tree" "$folder/$arch/$package"
done
rm -rf "$state"
