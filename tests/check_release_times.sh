#!/bin/sh
# Checks that every time stamp inside the release's packages is the given time: the
# outer archive of each .deb, every file of its control and data archives, and every
# entry of a zip (its DOS time, which keeps even seconds, and its Unix time).
#
# usage: check_release_times.sh EPOCH PACKAGE...
set -eu
epoch=$1
shift

status=0
fail() {
    echo "FAIL (time stamps): $*" >&2
    status=1
}

tar_time=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
zip_time=$(date -u -d "@$epoch" '+%Y%m%d.%H%M%S')
dos_time=$(date -u -d "@$((epoch - epoch % 2))" '+%Y %b %d %H:%M:%S')

for package in "$@"; do
    case $package in
    *.deb)
        # The ar header of each member: name (16 bytes), then the time (12 bytes).
        members=$(perl -e 'local $/; $_ = <STDIN>; $at = 8;
            while ($at < length) {
                ($name, $time, $size) = unpack "A16 A12 x20 A10", substr($_, $at, 60);
                print "$name $time\n";
                $at += 60 + $size + $size % 2;
            }' <"$package")
        while read -r name time; do
            [ "$time" = "$epoch" ] || fail "$package: member $name has the time $time"
        done <<EOF
$members
EOF
        for part in --ctrl-tarfile --fsys-tarfile; do
            wrong=$(dpkg-deb "$part" "$package" | tar -tv --full-time --utc | grep -vF " $tar_time ") &&
                fail "$package: these files do not carry $tar_time:
$wrong"
        done
        ;;
    *.zip)
        wrong=$(zipinfo -T "$package" | awk '/^[-dl]/ && $7 != t' t="$zip_time") &&
            [ -n "$wrong" ] && fail "$package: these entries do not carry $zip_time:
$wrong"
        wrong=$(zipinfo -v "$package" | sed -n 's/.*(DOS date\/time): *//p' | grep -vxF "$dos_time") &&
            fail "$package: these DOS times are not $dos_time:
$wrong"
        ;;
    *) fail "$package: not a .deb or a .zip" ;;
    esac
done
[ "$status" -eq 0 ] && echo "Every time stamp in $* is $tar_time UTC."
exit $status
