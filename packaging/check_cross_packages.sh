#!/bin/sh
# Checks the two Debian packages of a cross-built architecture as a user of the
# target gets them, beside the library package of this machine's architecture from
# the same release, without installing anything here:
# - each is labelled with the target's architecture;
# - the library package holds the very files of this machine's, with the target's
#   multiarch folder in place of this machine's, so that a missing header, CMake or
#   pkg-config file fails by name;
# - every object of its static library is for the target's machine;
# - the C++ caller consumers/draws/app.cpp, compiled by the target's compiler with
#   the package's pkg-config file and library, prints under qemu-user what it prints
#   here built against this machine's package;
# - the program, unpacked, writes the four lines under qemu-user;
# - the two library packages install side by side into a scratch dpkg database.
#
# usage: sh packaging/check_cross_packages.sh NATIVE_DEV_DEB PROGRAM_DEB DEV_DEB
set -eu
root=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
[ $# -eq 3 ] || {
    echo "usage: sh packaging/check_cross_packages.sh NATIVE_DEV_DEB PROGRAM_DEB DEV_DEB" >&2
    exit 2
}
native_dev_deb=$1 program_deb=$2 dev_deb=$3
arch=$(dpkg-deb -f "$program_deb" Architecture)
fail_label="packages for $arch"
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require dpkg:dpkg dpkg-deb:dpkg dpkg-query:dpkg dpkg-architecture:dpkg-dev readelf:binutils \
    g++:g++ pkg-config:pkgconf
make_scratch

[ "$(dpkg-deb -f "$dev_deb" Architecture)" = "$arch" ] ||
    fail "$dev_deb is labelled $(dpkg-deb -f "$dev_deb" Architecture), the program $arch"
native=$(dpkg-deb -f "$native_dev_deb" Architecture)
[ "$native" != "$arch" ] || fail "$native_dev_deb is for $arch too"
query() { dpkg-architecture -a "$1" -q "$2" 2>/dev/null; }
triplet=$(query "$arch" DEB_HOST_GNU_TYPE)
multiarch=$(query "$arch" DEB_HOST_MULTIARCH)
native_multiarch=$(query "$native" DEB_HOST_MULTIARCH)
require "$triplet-g++:g++-$triplet"
# qemu-user's programs take qemu's names for the processors.
cpu=$(query "$arch" DEB_HOST_GNU_CPU)
case $cpu in
i686) cpu=i386 ;;
powerpc64le) cpu=ppc64le ;;
esac
require "qemu-$cpu:qemu-user"
runner="qemu-$cpu -L /usr/$triplet"

dpkg-deb -x "$native_dev_deb" "$work/native"
dpkg-deb -x "$dev_deb" "$work/library"
dpkg-deb -x "$program_deb" "$work/program"

# The same files as this machine's library package.
files() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
files "$work/native" | sed "s|/$native_multiarch/|/$multiarch/|" >"$work/native.files"
files "$work/library" >"$work/library.files"
missing=$(LC_ALL=C comm -23 "$work/native.files" "$work/library.files" | paste -sd ' ' -)
extra=$(LC_ALL=C comm -13 "$work/native.files" "$work/library.files" | paste -sd ' ' -)
[ -z "$missing" ] || fail "$(basename "$dev_deb") lacks $missing"
[ -z "$extra" ] || fail "$(basename "$dev_deb") holds what the $native one does not: $extra"

# readelf shows the header of each object in an archive.
machines() { readelf -h "$1" | sed -n 's/^ *Machine: *//p' | sort -u | paste -sd ',' -; }
program=$work/program/usr/bin/pseudo_random_demo
[ -f "$program" ] || fail "$(basename "$program_deb") has no usr/bin/pseudo_random_demo"
library=$work/library/usr/lib/$multiarch/libpseudo_random.a
[ "$(machines "$library")" = "$(machines "$program")" ] ||
    fail "usr/lib/$multiarch/libpseudo_random.a holds objects for $(machines "$library")," \
        "the program is for $(machines "$program")"

# The caller, built here and for the target with pkg-config, as the README builds its programs.
build_caller() {
    flags=$(PKG_CONFIG_SYSROOT_DIR=$2 PKG_CONFIG_LIBDIR=$2/usr/lib/$3/pkgconfig \
        pkg-config --cflags --libs pseudo_random) || fail "pkg-config cannot read $3's pseudo_random.pc"
    # shellcheck disable=SC2086 # the flags are words, the folders hold no blanks
    "$1" -std=c++11 -o "$4" "$root/consumers/draws/app.cpp" $flags >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the caller does not build with $1 against $(basename "$5")"; }
}
build_caller g++ "$work/native" "$native_multiarch" "$work/app-native" "$native_dev_deb"
build_caller "$triplet-g++" "$work/library" "$multiarch" "$work/app" "$dev_deb"
"$work/app-native" >"$work/expected" || fail "the caller fails against $(basename "$native_dev_deb")"
# shellcheck disable=SC2086 # the runner's words
$runner "$work/app" >"$work/drawn" || fail "the caller fails under qemu-$cpu"
cmp -s "$work/expected" "$work/drawn" ||
    fail "the caller prints '$(cat "$work/drawn")' under qemu-$cpu, not '$(cat "$work/expected")'"

# shellcheck disable=SC2086 # the runner's words
(cd "$work" && sh "$root/app/tests/run_demo.sh" file "$root/app/tests/expected_output.txt" lf \
    $runner "$program") || fail "the packaged program does not write the four lines"

# Both library packages side by side, as a cross developer has them.
database=$work/root/var/lib/dpkg
mkdir -p "$database/info" "$database/updates"
: >"$database/status"
dpkg --root="$work/root" --force-not-root --add-architecture "$arch"
dpkg --root="$work/root" --force-not-root --log=/dev/null --install "$native_dev_deb" "$dev_deb" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "dpkg cannot install both library packages"; }
installed=$(dpkg-query --root="$work/root" -W -f '${binary:Package} ${db:Status-Abbrev}\n' |
    awk '$2 == "ii" { print $1 }' | LC_ALL=C sort | paste -sd ' ' -)
package=$(dpkg-deb -f "$dev_deb" Package)
[ "$installed" = "$(printf '%s\n' "$package:$native" "$package:$arch" | LC_ALL=C sort | paste -sd ' ' -)" ] ||
    fail "after installing both library packages, dpkg holds only: $installed"

echo "The $arch packages hold what the $native ones do, for the target's machine; the" \
    "caller and the program run under qemu-$cpu; both library packages install side by side" \
    "(Depends: $(dpkg-deb -f "$program_deb" Depends))."
