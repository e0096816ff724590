#!/bin/sh
# Compares the packages of two builds of one commit, byte for byte. The only
# difference allowed is the mode of the members of a .deb's outer archive, which
# CPack takes from the umask; every member must still be identical. On any other
# difference, diffoscope (Debian: diffoscope-minimal) shows where, when installed.
#
# usage: compare_releases.sh FOLDER_A FOLDER_B
#   Each folder holds the packages and their SHA256SUMS.
set -eu
a=$1 b=$2

fail() {
    echo "FAIL (reproducibility): $*" >&2
    exit 1
}

for folder in "$a" "$b"; do
    (cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "$folder/SHA256SUMS does not match"
done
names_a=$(awk '{ print $2 }' "$a/SHA256SUMS")
[ "$names_a" = "$(awk '{ print $2 }' "$b/SHA256SUMS")" ] ||
    fail "the two builds made different files"

# The members of an ar archive, each header with its mode field (8 bytes at offset
# 40) blanked, then the member's bytes.
without_ar_modes() {
    perl -e 'local $/; $_ = <STDIN>; print substr($_, 0, 8); $at = 8;
        while ($at < length) {
            $header = substr($_, $at, 60);
            substr($header, 40, 8) = " " x 8;
            $size = substr($header, 48, 10) + 0;
            print $header, substr($_, $at + 60, $size + $size % 2);
            $at += 60 + $size + $size % 2;
        }' <"$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in $names_a; do
    cmp -s "$a/$name" "$b/$name" && { echo "identical: $name"; continue; }
    case $name in
    *.deb)
        without_ar_modes "$a/$name" >"$work/a"
        without_ar_modes "$b/$name" >"$work/b"
        if cmp -s "$work/a" "$work/b"; then
            echo "identical but for the modes in the outer ar headers: $name"
            continue
        fi
        ;;
    esac
    echo "FAIL (reproducibility): $name differs between $a and $b" >&2
    if command -v diffoscope >/dev/null; then
        diffoscope "$a/$name" "$b/$name" >&2 || true
    fi
    status=1
done
exit $status
