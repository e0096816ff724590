#!/bin/sh
# Purging the packages of this source leaves none of their files and folders, but
# for the folders that other packages own too.
set -eu
fail_label="purge"
# shellcheck source=tools/common.sh
. tools/common.sh
packages=$(sed -n 's/^Package: *//p' debian/control)
# shellcheck disable=SC2086 # a list of package names
dpkg -L $packages | grep -vx '/\.' | sort -u >"$AUTOPKGTEST_TMP/files"
# shellcheck disable=SC2086 # a list of package names
DEBIAN_FRONTEND=noninteractive apt-get purge -y $packages >"$AUTOPKGTEST_TMP/log" 2>&1 ||
    { cat "$AUTOPKGTEST_TMP/log" >&2; fail "apt-get cannot purge" $packages; }
left=
while read -r path; do
    if [ -e "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
        left="$left $path"
    fi
done <"$AUTOPKGTEST_TMP/files"
[ -z "$left" ] || fail "left after purging, and no other package's:$left"
echo "Purging" $packages "leaves none of their files."
