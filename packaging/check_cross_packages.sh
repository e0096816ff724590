#!/bin/sh
# Checks the two Debian packages of a cross build as a user of the target gets them,
# without installing them here: each is named and labelled with the target's
# architecture; the program, unpacked, writes the four lines under the emulator and
# depends on what it needs; the library is built for the target and lies in the
# target's multiarch folder.
#
# usage: check_cross_packages.sh FOLDER ARCH ROOT RUN_DEMO EXPECTED_OUTPUT RUNNER...
#   FOLDER    the build folder, which holds the packages
#   ARCH      the target's Debian architecture, as in s390x
#   ROOT      the target's tree, whose lib and lib64 hold its libraries, as in
#             /usr/s390x-linux-gnu
#   RUN_DEMO  the program's end-to-end test, run_demo.sh
#   RUNNER    the command that runs a program of the target here (qemu-user)
set -eu
folder=$1 arch=$2 root=$3 run_demo=$4 expected=$5
shift 5
packaging=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL (packages for $arch): $*" >&2
    exit 1
}
for tool in dpkg-deb:dpkg dpkg-architecture:dpkg-dev readelf:binutils; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found (Debian: ${tool#*:})"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The one package of NAME in the folder, named with the target's architecture.
package() {
    set -- "$folder/$1"_*_"$arch".deb
    if [ $# -ne 1 ] || [ ! -f "$1" ]; then
        fail "no single $(basename "$1") in $folder"
    fi
    [ "$(dpkg-deb -f "$1" Architecture)" = "$arch" ] ||
        fail "$1 is labelled $(dpkg-deb -f "$1" Architecture)"
    echo "$1"
}
program_deb=$(package pseudo-random-demo)
library_deb=$(package libpseudo-random-dev)
[ "$(find "$folder" -maxdepth 1 -name '*.deb' | wc -l)" -eq 2 ] ||
    fail "$folder holds other packages than the program's and the library's"

dpkg-deb -x "$program_deb" "$work/program"
program=$work/program/usr/bin/pseudo_random_demo
(cd "$work" && sh "$run_demo" file "$expected" lf "$@" "$program") ||
    fail "the packaged program does not write the four lines"
depends=$(sh "$packaging/debian_depends.sh" "$program" "$root/lib" "$root/lib64")
[ "$(dpkg-deb -f "$program_deb" Depends)" = "$depends" ] ||
    fail "$program_deb depends on '$(dpkg-deb -f "$program_deb" Depends)', its program on '$depends'"

# Every object of the library is for the program's machine.
dpkg-deb -x "$library_deb" "$work/library"
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
library=$work/library/usr/lib/$multiarch/libpseudo_random.a
[ -f "$library" ] || fail "$library_deb has no usr/lib/$multiarch/libpseudo_random.a"
machine() { readelf -h "$1" | sed -n 's/^ *Machine: *//p' | sort -u; }
[ "$(machine "$library")" = "$(machine "$program")" ] ||
    fail "the library is for $(machine "$library"), the program for $(machine "$program")"
echo "Both packages for $arch are labelled $arch; the program runs and depends on $depends."
