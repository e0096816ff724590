#!/bin/sh
# Checks the release that release.sh wrote into build/release/, in a checkout of the
# commit it was built from:
# - SHA256SUMS lists every file of the release, with its right sum;
# - every time stamp in its archives is the commit's;
# - its packages and its page are, byte for byte, the ones that the tested
#   workflows made and checked (in TESTED_FOLDER...);
# - the source tarball builds outside git into the same files;
# - a C++11 project takes the generator in from the tarball with FetchContent.
#
# usage: sh packaging/check_release.sh TESTED_FOLDER...
#   TESTED_FOLDER  a build folder of a tested workflow: build/default, build/windows,
#                  build/web and the folder of each architecture, as build/s390x
set -eu
root=$(pwd)
release=$root/build/release

fail() {
    echo "FAIL (release): $*" >&2
    exit 1
}
for tool in git:git sha256sum:coreutils cmake:cmake ctest:cmake ninja:ninja-build tar:tar; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found (Debian: ${tool#*:})"
done
[ -f "$release/SHA256SUMS" ] || fail "no release in $release: run sh packaging/release.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$release" && sha256sum --strict -c SHA256SUMS) || fail "SHA256SUMS does not match"
listed=$(awk '{ print $2 }' "$release/SHA256SUMS")
[ "$listed" = "$(cd "$release" && LC_ALL=C ls | grep -vx SHA256SUMS)" ] ||
    fail "SHA256SUMS does not list exactly the files of $release"

epoch=$(git log -1 --format=%ct)
# shellcheck disable=SC2046 # the release's archives; a page holds no time stamp
sh "$root/packaging/check_times.sh" "$epoch" $(for name in $listed; do
    case $name in *.html) ;; *) echo "$release/$name" ;; esac
done)

# The file in FOLDER... that the release's file NAME was tested as (the explorer page
# as explorer/index.html); prints nothing when there is none.
tested_file() {
    case $name in
    *-explorer.html) tested_name=index.html ;;
    *) tested_name=$name ;;
    esac
    for folder in "$@"; do
        [ -f "$folder/$tested_name" ] && { echo "$folder/$tested_name"; return; }
        [ -f "$folder/explorer/$tested_name" ] && { echo "$folder/explorer/$tested_name"; return; }
    done
    return 0
}
# Fails unless the release's file NAME is byte for byte the one in FOLDER....
same_as_in() {
    tested=$(tested_file "$@")
    [ -n "$tested" ] || fail "no $name in $*"
    cmp "$release/$name" "$tested" || fail "$name differs from $tested"
}
tarball=
for name in $listed; do
    case $name in
    *.tar.gz) tarball=$release/$name ;;
    *) same_as_in "$@" ;;
    esac
done
[ -n "$tarball" ] || fail "the release has no source tarball"

# The source, unpacked where no git repository is, gives the same packages.
tar -xzf "$tarball" -C "$work"
source=$work/$(basename "$tarball" .tar.gz)
# Every release workflow of the source's presets.
(cd "$source" && SOURCE_DATE_EPOCH=$epoch sh -c '
    for preset in $(cmake --list-presets=workflow | sed -n "s/^ *\"\(release-.*\)\"\$/\1/p"); do
        cmake --workflow --preset $preset || exit 1
    done' >"$work/log" 2>&1) || { cat "$work/log" >&2; fail "the source tarball does not build"; }
for name in $listed; do
    case $name in
    *.tar.gz) ;;
    *) same_as_in "$source"/build/release-* ;;
    esac
done

ctest --build-and-test "$root/consumers/draws" "$work/consumer" --build-generator Ninja \
    --build-options -DPSEUDO_RANDOM_FROM=fetch_content -DPSEUDO_RANDOM_TARBALL="$tarball" \
    -DPSEUDO_RANDOM_TARBALL_SHA256="$(awk '/\.tar\.gz$/ { print $1 }' "$release/SHA256SUMS")" \
    --test-command ctest --output-on-failure >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "FetchContent does not take the generator from the tarball"; }
echo "The release is complete, dated, the tested packages, rebuilt from its source, and fetchable."
