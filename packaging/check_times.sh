#!/bin/sh
# Checks that every time stamp in the release's files is the given time:
#   .deb     the members of its outer ar archive, and every entry of its control and
#            data archives
#   .zip     every entry's DOS time, which keeps only even seconds (zip rounds
#            odd ones up); the entries must hold no other time; and the link time
#            in the header of each Windows executable
#   .tar.gz  every entry, and the gzip header, which must hold no time at all
#   .tar.xz  every entry (an xz header holds no time)
#
# usage: check_times.sh EPOCH FILE...
set -eu
epoch=$1
shift
fail_label='time stamps'
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
require ar:binutils objdump:binutils dpkg-deb:dpkg tar:tar xz:xz-utils unzip:unzip \
    zipinfo:unzip od:coreutils

tar_time=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
pe_time=$(date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')
dos_time=$(date -u -d "@$((epoch + epoch % 2))" '+%Y%m%d.%H%M%S')
make_scratch

# Each check below lists the times it reads into $listing, failing when the tool that
# reads them fails or finds nothing, then appends what holds another time to $wrong.
listing=$work/listing wrong=$work/wrong
list() {
    "$@" >"$listing" || fail "$file: $1 cannot read it"
    [ -s "$listing" ] || fail "$file: $1 finds nothing in it"
}
# Appends the lines of the listing that do not match the pattern PATTERN (grep -E).
keep_off_time() {
    grep -vE "$1" "$listing" >>"$wrong" || true
}
# The entries of a tar archive whose time is not the given one.
tar_entries_off_time() {
    list tar -tv --full-time --utc "$@"
    keep_off_time " $tar_time "
}

status=0
for file in "$@"; do
    : >"$wrong"
    case $file in
    *.deb)
        # ar restores each member's time when extracting with the o modifier.
        deb=$(realpath "$file")
        rm -rf "$work/members" && mkdir "$work/members"
        (cd "$work/members" && ar xo "$deb") || fail "$file: ar cannot read it"
        list stat -c '%Y %n' -- "$work"/members/*
        sed -i "s|$work/members/||" "$listing"
        keep_off_time "^$epoch "
        dpkg-deb --ctrl-tarfile "$file" >"$work/control.tar" || fail "$file: dpkg-deb cannot read it"
        tar_entries_off_time -f "$work/control.tar"
        dpkg-deb --fsys-tarfile "$file" >"$work/data.tar" || fail "$file: dpkg-deb cannot read it"
        tar_entries_off_time -f "$work/data.tar"
        ;;
    *.zip)
        # Without extra fields, zipinfo shows each entry's DOS time as it is stored.
        list zipinfo -v "$file"
        grep 'length of extra field:' "$listing" | grep -v ': *0 bytes$' >>"$wrong" || true
        list zipinfo -T "$file"
        awk '/^[-dl]/ && $7 != t' t="$dos_time" "$listing" >>"$wrong"
        rm -rf "$work/entries"
        unzip -q "$file" '*.exe' -d "$work/entries" || fail "$file: unzip finds no .exe in it"
        for exe in "$work"/entries/*/*.exe; do
            TZ=UTC list objdump -p "$exe"
            grep -q '^Time/Date' "$listing" || fail "$exe: objdump shows no link time"
            grep '^Time/Date' "$listing" | grep -vF "$pe_time" >>"$wrong" || true
        done
        ;;
    *.tar.gz)
        tar_entries_off_time -z -f "$file"
        header_time=$(od -A n -t u4 -j 4 -N 4 "$file" | tr -d ' ')
        [ "$header_time" = 0 ] || echo "the gzip header holds the time $header_time" >>"$wrong"
        ;;
    *.tar.xz)
        tar_entries_off_time -J -f "$file"
        ;;
    *) fail "$file: not a .deb, a .zip, a .tar.gz or a .tar.xz" ;;
    esac
    if [ -s "$wrong" ]; then
        echo "FAIL (time stamps): $file holds other times than $tar_time UTC:" >&2
        cat "$wrong" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "Every time stamp in $* is $tar_time UTC."
exit $status
