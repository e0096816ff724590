#!/bin/sh
# Checks the release that release.sh wrote into build/release/, in a checkout of the
# commit it was built from:
# - it holds exactly the files that release_files.sh lists, none missing, none more;
# - SHA256SUMS lists every other file, with its right sum;
# - the tarball holds the commit's files, byte for byte, and is the orig tarball
#   that the .dsc names;
# - its zip and its page are, byte for byte, the ones that the tested workflows made
#   and checked (in TESTED_FOLDER...); its Debian packages ran their tests as they
#   were built;
# - every compile and link of the Debian packages took dpkg-buildflags' flags (blhc);
# - lintian --pedantic finds nothing in any Debian package or the source package;
# - each cross-built architecture's packages work on it (check_cross_packages.sh).
#
# usage: sh packaging/check_release.sh TESTED_FOLDER...
#   TESTED_FOLDER  a build folder of a tested workflow: build/windows and build/web
set -eu
root=$(pwd)
release=$root/build/release
fail_label=release
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require git:git sha256sum:coreutils tar:tar gzip:gzip dpkg-parsechangelog:dpkg-dev lintian:lintian blhc:blhc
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

tarball=$release/$(grep '\.tar\.gz$' "$work/summed")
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

# Every compile and link of every package took dpkg-buildflags' flags.
native=$(dpkg-architecture -qDEB_BUILD_ARCH 2>/dev/null)
for arch in $(echo "$files" | awk '$2 == "deb" && !seen[$3]++ { print $3 }'); do
    blhc "$root/build/release-source/$(basename "$tarball" .tar.gz)/build/debian/$arch.log" ||
        fail "blhc finds flags missing in the $arch build's log"
done

# The source package's orig tarball is the source tarball, under Debian's name, with
# which lintian reads it.
orig=$(dpkg-parsechangelog -SSource)_$(dpkg-parsechangelog -SVersion | sed 's/-[^-]*$//').orig.tar.gz
dsc=$release/$(grep '\.dsc$' "$work/summed")
grep -qx " $(sha256sum <"$tarball" | cut -d ' ' -f 1) [0-9]* $orig" "$dsc" ||
    fail "$(basename "$dsc") does not name $(basename "$tarball") as its $orig"
mkdir "$work/lintian"
ln -s "$release"/* "$work/lintian"
ln -s "$tarball" "$work/lintian/$orig"
# shellcheck disable=SC2046 # the names hold no blanks
(cd "$work/lintian" && lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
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

echo "The release is complete, the commit, the tested packages built with" \
    "Debian's flags, silent under lintian, and usable on every architecture."
