#!/bin/sh
# Lists the files of the release of the source tree it belongs to, one a line:
#   NAME PRESET PATH
#   NAME    the file's name in the release
#   PRESET  the release preset whose build makes it, or - for the source tarball
#           and the sums, which release.sh writes itself
#   PATH    the file's path in that preset's build folder, the same in the tested
#           build's folder, or - for the two files without a preset
# release.sh builds exactly these files and check_release.sh accepts no other. The
# cross-built Debian architectures are those of CMakePresets.json, each with its
# release preset release-NAME.
#
# usage: sh packaging/release_files.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# The version of the newest changelog entry, which the build requires to be the
# project's.
version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$root/packaging/debian/changelog")
[ -n "$version" ] || {
    echo "release_files.sh: no version in packaging/debian/changelog" >&2
    exit 1
}

# The two Debian packages that the release preset PRESET builds for the
# architecture ARCH.
debs() {
    for package in pseudo-random-demo libpseudo-random-dev; do
        echo "${package}_${version}_$2.deb $1 ${package}_${version}_$2.deb"
    done
}

debs release-native amd64
# Built with Debian's cross compilers.
architectures=$(cmake -P "$root/cmake/cross-architectures.cmake" | cut -d ' ' -f 1)
[ -n "$architectures" ] || {
    echo "release_files.sh: CMakePresets.json names no cross-built architecture" >&2
    exit 1
}
for architecture in $architectures; do
    debs "release-$architecture" "$architecture"
done
echo "pseudo_random_demo-$version-win32.zip release-windows pseudo_random_demo-$version-win32.zip"
echo "pseudo_random_demo-$version-explorer.html release-web explorer/index.html"
echo "pseudo_random_demo-$version.tar.gz - -"
echo "SHA256SUMS - -"
