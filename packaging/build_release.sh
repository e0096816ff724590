#!/bin/sh
# Builds the packages and the page of the release in the source tree that it belongs
# to, an unpacked source tarball, and copies them into FOLDER under their names in
# the release (release_files.sh):
# - the Debian source package, which dpkg-source makes from this tree;
# - the Debian packages of each released architecture, which dpkg-buildpackage
#   builds, tests and packages from that source package (with -a ARCH for the
#   cross-built ones, whose tests run under qemu-user), the architectures side by
#   side, each logged to build/debian/ARCH.log;
# - the Windows zip and the page, which their release presets build without tests.
# Each step runs in an empty environment (empty_env.sh) under umask 022, with
# SOURCE_DATE_EPOCH the date of the newest entry of debian/changelog, which every
# time stamp in every file then is, as in a Debian package built from the source
# package anywhere.
#
# usage: sh build_release.sh FOLDER
set -eu
root=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
fail_label=build_release.sh
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
[ $# -eq 1 ] || fail "usage: sh build_release.sh FOLDER"
folder=$(CDPATH='' cd -- "$1" && pwd)
require cmake:cmake dpkg-source:dpkg-dev dpkg-buildpackage:dpkg-dev \
    dpkg-parsechangelog:dpkg-dev dh:debhelper
umask 022
empty_env() { sh "$root/packaging/empty_env.sh" "$@"; }

changelog=$root/debian/changelog
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$changelog" -STimestamp)
export SOURCE_DATE_EPOCH
source_name=$(dpkg-parsechangelog -l "$changelog" -SSource)-$(dpkg-parsechangelog -l "$changelog" -SVersion)
files=$(sh "$root/packaging/release_files.sh")
debian=$root/build/debian
rm -rf "$debian"
mkdir -p "$debian/source/$source_name"

# The source package, from a copy of this tree under the folder name that its
# tarball holds. Every file takes the release's time, which dpkg-source would give
# only to those that are newer.
(cd "$root" && tar -cf - --exclude=./build .) | tar -xf - -C "$debian/source/$source_name"
find "$debian/source/$source_name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$debian/source" && empty_env dpkg-source --build "$source_name" >"$debian/source.log" 2>&1) ||
    { cat "$debian/source.log" >&2; fail "dpkg-source cannot build the source package"; }
dsc=$(echo "$files" | awk '$2 == "source" && $1 ~ /\.dsc$/ { print $1 }')
[ -f "$debian/source/$dsc" ] || fail "dpkg-source did not write $dsc"

# Each architecture from the source package. A cross build's Depends comes from the
# target's own C library, fetched for all of them at once.
native=$(dpkg-architecture -qDEB_BUILD_ARCH 2>/dev/null)
architectures=$(echo "$files" | awk '$2 == "deb" && !seen[$3]++ { print $3 }')
cross=$(echo "$architectures" | grep -vx "$native" || true)
if [ -n "$cross" ]; then
    # shellcheck disable=SC2086 # one word an architecture
    empty_env sh "$root/packaging/target_libraries.sh" "$debian/target" $cross
fi
echo "Building, testing and packaging for" $architectures "from $dsc, each logged to" \
    "build/debian/ARCH.log"
jobs=
for arch in $architectures; do
    (
        mkdir "$debian/$arch"
        cd "$debian/$arch"
        empty_env dpkg-source --extract "../source/$dsc" "$source_name"
        cd "$source_name"
        if [ "$arch" = "$native" ]; then
            empty_env dpkg-buildpackage --build=binary --no-sign -j2
        else
            empty_env env PSEUDO_RANDOM_TARGET_PACKAGES="$debian/target/$arch/libc6 $debian/target/$arch/libgcc-s1" \
                dpkg-buildpackage --build=binary --no-sign -j2 --host-arch="$arch"
        fi
    ) >"$debian/$arch.log" 2>&1 &
    jobs="$jobs $arch:$!"
done

# Meanwhile, the files of the release presets; a failure waits for the packages.
failed=
for preset in $(echo "$files" | awk '$2 != "-" && $2 != "deb" && $2 != "source" && !seen[$2]++ { print $2 }'); do
    (cd "$root" && empty_env cmake --workflow --preset "$preset") || failed="$failed $preset"
done
for job in $jobs; do
    if wait "${job#*:}"; then
        echo "${job%%:*}: $(grep -h 'tests passed' "$debian/${job%%:*}.log" || echo 'built')"
    else
        cat "$debian/${job%%:*}.log" >&2
        failed="$failed ${job%%:*}"
    fi
done
[ -z "$failed" ] || fail "the builds for$failed failed (each log above)"

echo "$files" | while read -r name maker what; do
    case $maker in
    -) ;;
    deb) cp -- "$debian/$what/$name" "$folder/$name" ;;
    source) cp -- "$debian/source/$name" "$folder/$name" ;;
    *) cp -- "$root/build/$maker/$what" "$folder/$name" ;;
    esac
done
