#!/bin/sh
# Builds the release of the checked-out commit into build/release/:
#   pseudo-random-demo_VERSION_ARCH.deb      the program, for Debian
#   libpseudo-random-dev_VERSION_ARCH.deb    the generator library, for Debian
#   pseudo_random_demo-VERSION-win32.zip     the program, for 32-bit Windows
#   pseudo_random_demo-VERSION-explorer.html the generator in a web page
#   pseudo_random_demo-VERSION.tar.gz        the source
#   SHA256SUMS                               the sums of all those files
# The Debian packages are built for amd64, natively, and for each architecture
# below with Debian's cross compilers.
# It builds what it packages without running the tests, which the tested workflows
# run. Every time stamp in every file is the commit's, so that every run on one
# commit gives the same bytes, wherever and whenever it runs.
#
# usage: sh packaging/release.sh    (from the root of a clean checkout)
set -eu

fail() {
    echo "release.sh: $*" >&2
    exit 1
}
for tool in git:git cmake:cmake gzip:gzip sha256sum:coreutils; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found (Debian: ${tool#*:})"
done
[ -f packaging/release.sh ] || fail "run it from the root of the checkout"
# The source release is the commit; the packages must be built from nothing else.
[ -z "$(git status --porcelain)" ] ||
    fail "the checkout has changes or files that are not committed: commit them first"

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

architectures="arm64 armel armhf i386 mips64el mipsel ppc64el s390x riscv64"
presets="release-native release-windows release-web"
for architecture in $architectures; do
    presets="$presets release-$architecture"
done

release=build/release
rm -rf "$release"
for preset in $presets; do
    rm -rf "build/$preset"
    cmake --workflow --preset "$preset"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release-native/CMakeCache.txt)
mkdir -p "$release"
cp build/release-native/*.deb build/release-windows/*.zip "$release"
for architecture in $architectures; do
    cp "build/release-$architecture"/*.deb "$release"
done
cp build/release-web/explorer/index.html "$release/pseudo_random_demo-$version-explorer.html"
# git archive stamps every entry with the commit's time; gzip -n stores no name or
# time of its own.
source_name=pseudo_random_demo-$version
git -c tar.umask=0022 archive --format=tar --prefix="$source_name/" HEAD |
    gzip -9n >"$release/$source_name.tar.gz"

# The sums of every file, in the order of their names.
cd "$release"
LC_ALL=C
export LC_ALL
sha256sum -- * >SHA256SUMS
echo "The release of $(git rev-parse --short HEAD) is in $release:"
cat SHA256SUMS
