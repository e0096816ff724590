#!/bin/sh
# Checks that every time stamp in the release's files is the given time, the
# commit's:
#   .deb     the members of its outer ar archive, and every entry of its control and
#            data archives
#   .zip     every entry's DOS time, which keeps only even seconds (zip rounds
#            odd ones up); the entries must hold no other time; and the link time
#            in the header of each Windows executable
#   .tar.gz  every entry, and the gzip header, which must hold no time at all
#
# usage: check_times.sh EPOCH FILE...
set -eu
epoch=$1
shift

fail() {
    echo "FAIL (time stamps): $*" >&2
    exit 1
}
for tool in ar:binutils objdump:binutils dpkg-deb:dpkg tar:tar unzip:unzip zipinfo:unzip \
    od:coreutils; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found (Debian: ${tool#*:})"
done

tar_time=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
pe_time=$(date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')
dos_time=$(date -u -d "@$((epoch + epoch % 2))" '+%Y%m%d.%H%M%S')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each check below appends what holds another time to $wrong.
wrong=$work/wrong
# The entries of a tar archive whose time is not the commit's.
tar_entries_off_time() {
    tar -tv --full-time --utc "$@" | grep -vF " $tar_time " >>"$wrong" || true
}

status=0
for file in "$@"; do
    : >"$wrong"
    case $file in
    *.deb)
        # ar restores each member's time when extracting with the o modifier.
        deb=$(realpath "$file")
        rm -rf "$work/members" && mkdir "$work/members"
        (cd "$work/members" && ar xo "$deb" && stat -c '%Y %n' -- *) |
            grep -v "^$epoch " >>"$wrong" || true
        dpkg-deb --ctrl-tarfile "$file" | tar_entries_off_time
        dpkg-deb --fsys-tarfile "$file" | tar_entries_off_time
        ;;
    *.zip)
        # Without extra fields, zipinfo shows each entry's DOS time as it is stored.
        zipinfo -v "$file" | grep 'length of extra field:' |
            grep -v ': *0 bytes$' >>"$wrong" || true
        zipinfo -T "$file" | awk '/^[-dl]/ && $7 != t' t="$dos_time" >>"$wrong"
        rm -rf "$work/entries" && unzip -q "$file" '*.exe' -d "$work/entries"
        for exe in "$work"/entries/*/*.exe; do
            TZ=UTC objdump -p "$exe" | grep '^Time/Date' | grep -vF "$pe_time" >>"$wrong" || true
        done
        ;;
    *.tar.gz)
        tar_entries_off_time -z -f "$file"
        header_time=$(od -A n -t u4 -j 4 -N 4 "$file" | tr -d ' ')
        [ "$header_time" = 0 ] || echo "the gzip header holds the time $header_time" >>"$wrong"
        ;;
    *) fail "$file: not a .deb, a .zip or a .tar.gz" ;;
    esac
    if [ -s "$wrong" ]; then
        echo "FAIL (time stamps): $file holds other times than $tar_time UTC:" >&2
        cat "$wrong" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "Every time stamp in $* is $tar_time UTC."
exit $status
