#!/bin/sh
# Fetches Debian's own libc6 and libgcc-s1 of each architecture ARCH from the
# archive this machine's apt uses, and unpacks each into FOLDER/ARCH/PACKAGE as a
# package's build tree: its files, and its control files (shlibs, symbols) in
# DEBIAN/. dh_shlibdeps reads the Depends of a cross-built program from these
# (dpkg-shlibdeps -S), so the build machine need not install the target's C library
# through multiarch, which Debian 12 cannot do for every architecture and which
# would put a second loader in the way of qemu-user's.
#
# apt runs with a state of its own under FOLDER/apt, so nothing of the machine's
# package state is read or changed.
#
# usage: sh packaging/target_libraries.sh FOLDER ARCH...
set -eu
fail_label=target_libraries.sh
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
require apt-get:apt dpkg-deb:dpkg
[ $# -ge 2 ] || fail "usage: sh packaging/target_libraries.sh FOLDER ARCH..."
# Absolute, since apt runs in a folder below it; apt's options are words, so its
# path holds no blank.
mkdir -p "$1"
folder=$(CDPATH='' cd -- "$1" && pwd)
case $folder in
*[[:space:]]*) fail "FOLDER's path holds a blank, which apt's options cannot: $folder" ;;
esac
shift
packages="libc6 libgcc-s1"

state=$folder/apt
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
: >"$state/status"
options="-qq -o Dir::State::Lists=$state/lists -o Dir::State::status=$state/status
    -o Dir::Cache=$state/cache"
for arch in "$@"; do
    options="$options -o APT::Architectures::=$arch"
done
# apt hands downloads to its own user, which cannot write into a scratch folder of
# root's; as root, it downloads as root at once rather than warn.
[ "$(id -u)" != 0 ] || options="$options -o APT::Sandbox::User=root"

# shellcheck disable=SC2086 # one word an option, none holds a blank
apt-get $options update || fail "apt-get cannot read the archive's package lists"
names=
for arch in "$@"; do
    for package in $packages; do
        names="$names $package:$arch"
    done
done
# shellcheck disable=SC2086 # one word an option or a package
(cd "$state/debs" && apt-get $options download $names) || fail "apt-get cannot download$names"

for arch in "$@"; do
    for package in $packages; do
        set -- "$state/debs/${package}_"*"_$arch.deb"
        [ $# -eq 1 ] && [ -f "$1" ] || fail "no single $package for $arch in $state/debs"
        tree=$folder/$arch/$package
        rm -rf "$tree"
        mkdir -p "$tree"
        dpkg-deb -x "$1" "$tree"
        dpkg-deb -e "$1" "$tree/DEBIAN"
    done
done
