#!/bin/sh
# Builds the release of one commit twice, in two fresh clones at different paths, and
# checks that both builds give the same packages, whose time stamps are the commit's.
# The second build runs at least a second later, in another time zone and locale and
# under another umask. Without `windows`, only the Debian packages are built.
#
# usage: check_reproducible.sh REPOSITORY [windows]
#   REPOSITORY  a git repository whose checked-out commit (HEAD) is built
set -eu
repository=$(cd "$1" && pwd)
windows=${2:-}
tests=$(cd "$(dirname "$0")" && pwd)

first=$(mktemp -d /tmp/release-a.XXXXXX)
second=$(mktemp -d /var/tmp/release-second-build.XXXXXX)
trap 'rm -rf "$first" "$second"' EXIT

# The second locale sorts and formats differently from C; it is used when installed.
second_locale=C.UTF-8
if locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    second_locale=de_DE.UTF-8
fi

build() {
    folder=$1
    git clone --quiet "$repository" "$folder/source"
    cd "$folder/source"
    cmake --workflow --preset package >"$folder/log" 2>&1 ||
        { tail -n 40 "$folder/log" >&2; exit 1; }
    if [ -n "$windows" ]; then
        cmake --workflow --preset windows-package >>"$folder/log" 2>&1 ||
            { tail -n 40 "$folder/log" >&2; exit 1; }
    fi
}

echo "First build in $first: umask 022, TZ=UTC, LC_ALL=C"
(umask 022 && TZ=UTC LC_ALL=C build "$first")
sleep 1
echo "Second build in $second: umask 002, TZ=Pacific/Kiritimati, LC_ALL=$second_locale"
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=$second_locale build "$second")

epoch=$(git -C "$repository" log -1 --format=%ct)
folders=build/default
[ -z "$windows" ] || folders="$folders build/windows"
for folder in $folders; do
    sh "$tests/compare_releases.sh" "$first/source/$folder" "$second/source/$folder"
    for build in "$first" "$second"; do
        # shellcheck disable=SC2046 # the package files named in SHA256SUMS
        sh "$tests/check_release_times.sh" "$epoch" \
            $(awk -v d="$build/source/$folder" '{ print d "/" $2 }' "$build/source/$folder/SHA256SUMS")
    done
done
