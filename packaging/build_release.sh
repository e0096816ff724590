#!/bin/sh
# Builds the packages and the page of the release in the source tree that it belongs
# to, an unpacked source tarball, and copies them into FOLDER under their names in
# the release (release_files.sh). It builds the release presets without their tests,
# each in an empty environment (empty_env.sh) with SOURCE_DATE_EPOCH set to EPOCH,
# the commit's time, which every time stamp in every file then is.
#
# usage: sh build_release.sh EPOCH FOLDER
set -eu
[ $# -eq 2 ] || { echo "usage: sh build_release.sh EPOCH FOLDER" >&2; exit 2; }
epoch=$1 folder=$2
root=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)

files=$(sh "$root/packaging/release_files.sh")
for preset in $(echo "$files" | awk '$2 != "-" && !seen[$2]++ { print $2 }'); do
    (cd "$root" && SOURCE_DATE_EPOCH=$epoch sh packaging/empty_env.sh \
        cmake --workflow --preset "$preset")
done
echo "$files" | while read -r name preset path; do
    [ "$preset" = - ] || cp -- "$root/build/$preset/$path" "$folder/$name"
done
