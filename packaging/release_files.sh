#!/bin/sh
# Lists the files of the release of the source tree it belongs to, one a line:
#   NAME MAKER WHAT
#   NAME   the file's name in the release
#   MAKER  deb: a Debian package, which dpkg-buildpackage makes for the
#                architecture WHAT
#          source: the Debian source package (.dsc and its debian/ tarball), which
#                dpkg-source makes; its orig tarball is the source tarball, byte
#                for byte, which the release holds once, under its own name
#          a preset: the release preset whose build makes the file at the path
#                WHAT of its build folder, the same in the tested build's folder
#          -: the source tarball and the sums, which release.sh writes itself
# build_release.sh builds exactly these files and check_release.sh accepts no other.
# The names and the version of the packages are debian/control's and
# debian/changelog's, whose upstream part must be the version of CMakeLists.txt's
# project(), which names the other files; the architectures are this machine's and
# the cross-built ones of CMakePresets.json that are released.
#
# usage: sh packaging/release_files.sh
set -eu
fail_label=release_files.sh
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
require dpkg-parsechangelog:dpkg-dev dpkg-architecture:dpkg-dev cmake:cmake
root=$(cd "$(dirname "$0")/.." && pwd)
source=$(dpkg-parsechangelog -l "$root/debian/changelog" -SSource)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -SVersion)
upstream=$(sed -n '/^project(/,/)/s/^ *VERSION \([^ ]*\)$/\1/p' "$root/CMakeLists.txt")
[ "${version%-*}" = "$upstream" ] ||
    fail "debian/changelog's newest version, $version, is not one of CMakeLists.txt's $upstream"
packages=$(sed -n 's/^Package: *//p' "$root/debian/control")
[ -n "$packages" ] || fail "debian/control names no package"
native=$(dpkg-architecture -qDEB_BUILD_ARCH 2>/dev/null)
cross=$(cmake -P "$root/cmake/cross-architectures.cmake" |
    awk -v native="$native" '$3 == "released" && $1 != native { print $1 }')
[ -n "$cross" ] || fail "CMakePresets.json names no released cross-built architecture"

for architecture in $native $cross; do
    for package in $packages; do
        echo "${package}_${version}_$architecture.deb deb $architecture"
    done
done
echo "${source}_$version.dsc source -"
echo "${source}_$version.debian.tar.xz source -"
echo "pseudo_random_demo-$upstream-win32.zip release-windows pseudo_random_demo-$upstream-win32.zip"
echo "pseudo_random_demo-$upstream-explorer.html release-web explorer/index.html"
echo "pseudo_random_demo-$upstream.tar.gz - -"
echo "SHA256SUMS - -"
