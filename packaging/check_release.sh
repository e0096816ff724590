#!/bin/sh
# Checks the release that release.sh wrote into build/release/, in a checkout of the
# commit it was built from:
# - it holds exactly the files that release_files.sh lists, none missing, none more;
# - SHA256SUMS lists every other file, with its right sum;
# - every time stamp in the tarball is the commit's, and in every other archive the
#   date of debian/changelog's newest entry; the tarball holds the commit's files,
#   byte for byte;
# - its zip and its page are, byte for byte, the ones that the tested workflows made
#   and checked (in TESTED_FOLDER...); its Debian packages ran their tests as they
#   were built;
# - the source tarball builds outside git into the same files, and the source
#   package, unpacked by dpkg-source anywhere, into the same packages of this
#   machine's architecture;
# - lintian --pedantic finds nothing in any Debian package or the source package;
# - each cross-built architecture's packages work on it (check_cross_packages.sh);
# - a C++11 project takes the generator in from the tarball with FetchContent.
#
# usage: sh packaging/check_release.sh TESTED_FOLDER...
#   TESTED_FOLDER  a build folder of a tested workflow: build/windows and build/web
set -eu
root=$(pwd)
release=$root/build/release
fail_label=release
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require git:git sha256sum:coreutils cmake:cmake ctest:cmake ninja:ninja-build tar:tar \
    gzip:gzip dpkg-source:dpkg-dev dpkg-buildpackage:dpkg-dev dpkg-parsechangelog:dpkg-dev \
    lintian:lintian
[ -f packaging/release_files.sh ] || fail "run it from the root of the checkout"
[ -d "$release" ] || fail "no release in $release: run sh packaging/release.sh"
make_scratch

# The files that the release promises, against those it holds.
files=$(sh packaging/release_files.sh)
echo "$files" | awk '{ print $1 }' | LC_ALL=C sort >"$work/promised"
(cd "$release" && LC_ALL=C ls -A) >"$work/held"
missing=$(LC_ALL=C comm -23 "$work/promised" "$work/held" | paste -sd ' ' -)
extra=$(LC_ALL=C comm -13 "$work/promised" "$work/held" | paste -sd ' ' -)
[ -z "$missing" ] || fail "the release lacks $missing"
[ -z "$extra" ] || fail "the release holds files it does not promise: $extra"

grep -vx SHA256SUMS "$work/promised" >"$work/summed"
awk '{ print $2 }' "$release/SHA256SUMS" | cmp -s - "$work/summed" ||
    fail "SHA256SUMS does not list exactly the other files of the release, in order"
(cd "$release" && sha256sum --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"

# git archive dates the tarball's entries with the commit; every other archive takes
# the date of debian/changelog's newest entry, as Debian's tools do.
tarball=$release/$(grep '\.tar\.gz$' "$work/summed")
sh "$root/packaging/check_times.sh" "$(git log -1 --format=%ct)" "$tarball"
# shellcheck disable=SC2046 # the release's archives; a page and a .dsc hold no time
sh "$root/packaging/check_times.sh" "$(dpkg-parsechangelog -STimestamp)" \
    $(awk -v dir="$release" '!/\.(html|dsc|tar\.gz)$/ { print dir "/" $1 }' "$work/summed")
[ "$(gzip -dc "$tarball" | git get-tar-commit-id)" = "$(git rev-parse HEAD)" ] ||
    fail "$(basename "$tarball") is not git archive of the checked-out commit"
# ...and holds the commit's files, no other, each with its mode and its bytes: the id
# of its content as git stores it, which no setting of this checkout filters.
tar -xzf "$tarball" -C "$work"
source=$work/$(basename "$tarball" .tar.gz)
git ls-tree -r HEAD | awk '{ print $1, $3, $4 }' | LC_ALL=C sort -k 3 >"$work/committed"
(cd "$source" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort |
    while IFS= read -r path; do
        if [ -L "$path" ]; then
            echo "120000 $(printf %s "$(readlink -- "$path")" | git hash-object --stdin) $path"
        elif [ -x "$path" ]; then
            echo "100755 $(git hash-object --no-filters -- "$path") $path"
        else
            echo "100644 $(git hash-object --no-filters -- "$path") $path"
        fi
    done) >"$work/archived"
diff "$work/committed" "$work/archived" >&2 ||
    fail "$(basename "$tarball") does not hold exactly the commit's files (< commit, > tarball)"

# Each file that a preset builds is byte for byte the one at its path in a tested
# folder. The Debian packages ran their tests as they were built.
echo "$files" | while read -r name preset path; do
    case $preset in -|deb|source) continue ;; esac
    tested=
    for folder in "$@"; do
        [ -f "$folder/$path" ] && { tested=$folder/$path; break; }
    done
    [ -n "$tested" ] || fail "no $path in $* to compare $name with"
    cmp "$release/$name" "$tested" || fail "$name differs from $tested"
done

# The source, unpacked where no git repository is, gives the same files.
mkdir "$work/rebuilt"
sh "$source/packaging/build_release.sh" "$work/rebuilt" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the source tarball does not build"; }
echo "$files" | while read -r name preset path; do
    [ "$preset" = - ] || cmp "$release/$name" "$work/rebuilt/$name" ||
        fail "$name differs when built again from the source tarball"
done

# The source package, unpacked by dpkg-source into a folder of another name and
# depth, builds this machine's packages again, byte for byte.
dsc=$(echo "$files" | awk '$2 == "source" && $1 ~ /\.dsc$/ { print $1 }')
native=$(dpkg-architecture -qDEB_BUILD_ARCH 2>/dev/null)
mkdir -p "$work/from-dsc/another/folder"
(cd "$work/from-dsc/another/folder" &&
    sh "$root/packaging/empty_env.sh" dpkg-source --extract "$release/$dsc" unpacked &&
    cd unpacked && sh "$root/packaging/empty_env.sh" dpkg-buildpackage --build=binary --no-sign) \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$dsc does not build with dpkg-buildpackage"; }
echo "$files" | while read -r name maker arch; do
    [ "$maker" = deb ] && [ "$arch" = "$native" ] || continue
    cmp "$release/$name" "$work/from-dsc/another/folder/$name" ||
        fail "$name differs when built again from $dsc"
done

# shellcheck disable=SC2046 # the names hold no blanks
(cd "$release" && lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    $(echo "$files" | awk '$2 == "deb" || $1 ~ /\.dsc$/ { print $1 }')) ||
    fail "lintian finds fault with the Debian packages"

# Each cross-built architecture's packages, beside this machine's library packages.
packages=$(sed -n 's/^Package: *//p' debian/control)
program_package=$(echo "$packages" | grep -v '^lib')
dev_package=$(echo "$packages" | grep -- '-dev$')
library_package=$(echo "$packages" | grep '^lib' | grep -v -- '-dev$')
version=$(dpkg-parsechangelog -SVersion)
for arch in $(echo "$files" | awk -v native="$native" '$2 == "deb" && $3 != native { print $3 }' |
    sort -u); do
    sh "$root/packaging/check_cross_packages.sh" "$release/${dev_package}_${version}_$native.deb" \
        "$release/${program_package}_${version}_$arch.deb" "$release/${dev_package}_${version}_$arch.deb" \
        "$release/${library_package}_${version}_$native.deb" "$release/${library_package}_${version}_$arch.deb"
done

ctest --build-and-test "$root/consumers/draws" "$work/consumer" --build-generator Ninja \
    --build-options -DPSEUDO_RANDOM_FROM=fetch_content -DPSEUDO_RANDOM_TARBALL="$tarball" \
    -DPSEUDO_RANDOM_TARBALL_SHA256="$(awk '/\.tar\.gz$/ { print $1 }' "$release/SHA256SUMS")" \
    --test-command ctest --output-on-failure >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "FetchContent does not take the generator from the tarball"; }
echo "The release is complete, dated, the commit, the tested packages, rebuilt from its" \
    "source and from its source package, silent under lintian, usable on every" \
    "architecture, and fetchable."
