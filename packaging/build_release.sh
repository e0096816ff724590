#!/bin/sh
# Builds the packages and the page of the release from TARBALL, the source tarball
# that this tree was unpacked from, and copies them into FOLDER under their names in
# the release (release_files.sh):
# - the Debian source package, which dpkg-source makes from TARBALL as its orig
#   tarball and this tree's debian/;
# - the Debian packages of each released architecture, which dpkg-buildpackage
#   builds, tests and packages from that source package (with -a ARCH -Pcross for
#   the cross-built ones, whose tests run under qemu-user), the architectures side by
#   side, each logged to build/debian/ARCH.log; with nocheck, without their tests;
# - the Windows zip and the page, which their release presets build without tests.
# A cross build's Depends comes from the target's own C library, which
# target_libraries.sh keeps in LIBRARIES.
# Each step runs in an empty environment (empty_env.sh) under umask 022, with
# SOURCE_DATE_EPOCH the date of the newest entry of debian/changelog, which every
# time stamp in every file but the tarball then is, as in a Debian package built
# from the source package anywhere.
#
# usage: sh build_release.sh TARBALL LIBRARIES FOLDER [nocheck]
set -eu
root=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
fail_label=build_release.sh
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
{ [ $# -eq 3 ] || { [ $# -eq 4 ] && [ "$4" = nocheck ]; }; } ||
    fail "usage: sh build_release.sh TARBALL LIBRARIES FOLDER [nocheck]"
tarball=$(realpath -- "$1") libraries=$2 folder=$(CDPATH='' cd -- "$3" && pwd)
# dpkg reads the nocheck build option and the nocheck profile, which must go together.
nocheck=${4:+-Pnocheck}
require cmake:cmake dpkg-source:dpkg-dev dpkg-buildpackage:dpkg-dev \
    dpkg-parsechangelog:dpkg-dev dh:debhelper
umask 022
empty_env() { sh "$root/packaging/empty_env.sh" ${nocheck:+DEB_BUILD_OPTIONS=nocheck} "$@"; }

changelog=$root/debian/changelog
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$changelog" -STimestamp)
export SOURCE_DATE_EPOCH
name=$(dpkg-parsechangelog -l "$changelog" -SSource)
version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
tree=$name-${version%-*}
files=$(sh "$root/packaging/release_files.sh")
debian=$root/build/debian
rm -rf "$debian"
mkdir -p "$debian/source/$tree"

# The source package. dpkg-source dates only the files newer than the release.
cp -- "$tarball" "$debian/source/${name}_${version%-*}.orig.tar.gz"
tar -xzf "$tarball" --strip-components=1 -C "$debian/source/$tree"
find "$debian/source/$tree/debian" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$debian/source" && empty_env dpkg-source --build "$tree" >"$debian/source.log" 2>&1) ||
    { cat "$debian/source.log" >&2; fail "dpkg-source cannot build the source package"; }
dsc=$(echo "$files" | awk '$2 == "source" && $1 ~ /\.dsc$/ { print $1 }')
[ -f "$debian/source/$dsc" ] || fail "dpkg-source did not write $dsc"

native=$(dpkg-architecture -qDEB_BUILD_ARCH 2>/dev/null)
architectures=$(echo "$files" | awk '$2 == "deb" && !seen[$3]++ { print $3 }')
cross=$(echo "$architectures" | grep -vx "$native" || true)
if [ -n "$cross" ]; then
    # shellcheck disable=SC2086 # one word an architecture
    empty_env sh "$root/packaging/target_libraries.sh" "$libraries" $cross
fi
echo "Building${nocheck:+ without tests}, ${nocheck:-testing }and packaging for" \
    $architectures "from $dsc, each logged to build/debian/ARCH.log"
jobs=
for arch in $architectures; do
    (
        mkdir "$debian/$arch"
        cd "$debian/$arch"
        empty_env dpkg-source --extract "../source/$dsc" "$tree"
        cd "$tree"
        if [ "$arch" = "$native" ]; then
            empty_env dpkg-buildpackage --build=binary --no-sign -j2 $nocheck
        else
            empty_env PSEUDO_RANDOM_TARGET_LIBRARIES="$libraries/$arch" \
                dpkg-buildpackage --build=binary --no-sign -j2 --host-arch="$arch" \
                -Pcross${nocheck:+,nocheck}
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

echo "$files" | while read -r file maker what; do
    case $maker in
    -) ;;
    deb) cp -- "$debian/$what/$file" "$folder/$file" ;;
    source) cp -- "$debian/source/$file" "$folder/$file" ;;
    *) cp -- "$root/build/$maker/$what" "$folder/$file" ;;
    esac
done
