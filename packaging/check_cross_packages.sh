#!/bin/sh
# Checks the Debian packages of a cross-built architecture as a user of the target
# gets them, beside the library packages of this machine's architecture from the
# same release, without installing anything here:
# - each is labelled with the target's architecture;
# - the library packages hold the very files of this machine's, with the target's
#   multiarch folder in place of this machine's, so that a missing header, CMake or
#   pkg-config file fails by name;
# - the shared library and every object of the static library are for the target's
#   machine;
# - the C++ caller consumers/draws/app.cpp, compiled by the target's compiler with
#   each of the package's pkg-config files (the shared library, loaded under
#   qemu-user, and the static one), prints under qemu-user what it prints here built
#   against this machine's packages;
# - the program, unpacked, writes the four lines under qemu-user;
# - the library packages of both architectures install side by side into a scratch
#   dpkg database.
#
# usage: sh packaging/check_cross_packages.sh NATIVE_DEV_DEB PROGRAM_DEB DEV_DEB NATIVE_LIBRARY_DEB LIBRARY_DEB
set -eu
root=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
[ $# -eq 5 ] || {
    echo "usage: sh packaging/check_cross_packages.sh NATIVE_DEV_DEB PROGRAM_DEB DEV_DEB" \
        "NATIVE_LIBRARY_DEB LIBRARY_DEB" >&2
    exit 2
}
native_dev_deb=$1 program_deb=$2 dev_deb=$3 native_library_deb=$4 library_deb=$5
arch=$(dpkg-deb -f "$program_deb" Architecture)
fail_label="packages for $arch"
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require dpkg:dpkg dpkg-deb:dpkg dpkg-query:dpkg dpkg-architecture:dpkg-dev readelf:binutils \
    g++:g++ pkg-config:pkgconf
make_scratch

for deb in "$dev_deb" "$library_deb"; do
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
        fail "$deb is labelled $(dpkg-deb -f "$deb" Architecture), the program $arch"
done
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
dpkg-deb -x "$native_library_deb" "$work/native"
dpkg-deb -x "$dev_deb" "$work/library"
dpkg-deb -x "$library_deb" "$work/library"
dpkg-deb -x "$program_deb" "$work/program"

# The same files as this machine's library package.
files() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
files "$work/native" | sed "s|/$native_multiarch/|/$multiarch/|" >"$work/native.files"
files "$work/library" >"$work/library.files"
missing=$(LC_ALL=C comm -23 "$work/native.files" "$work/library.files" | paste -sd ' ' -)
extra=$(LC_ALL=C comm -13 "$work/native.files" "$work/library.files" | paste -sd ' ' -)
[ -z "$missing" ] || fail "$(basename "$dev_deb") and $(basename "$library_deb") lack $missing"
[ -z "$extra" ] ||
    fail "$(basename "$dev_deb") and $(basename "$library_deb") hold what the $native ones do not: $extra"

# readelf shows the header of each object in an archive.
machines() { readelf -h "$1" | sed -n 's/^ *Machine: *//p' | sort -u | paste -sd ',' -; }
program=$work/program/usr/bin/pseudo_random_demo
[ -f "$program" ] || fail "$(basename "$program_deb") has no usr/bin/pseudo_random_demo"
for library in libpseudo_random.a libpseudo_random.so.1; do
    [ "$(machines "$work/library/usr/lib/$multiarch/$library")" = "$(machines "$program")" ] ||
        fail "usr/lib/$multiarch/$library holds objects for" \
            "$(machines "$work/library/usr/lib/$multiarch/$library"), the program is for $(machines "$program")"
done

# The caller, built here and for the target with pkg-config, as the README builds its
# programs: with the shared library, which each finds in its unpacked tree, and with
# the static one.
build_caller() {
    flags=$(PKG_CONFIG_SYSROOT_DIR=$2 PKG_CONFIG_LIBDIR=$2/usr/lib/$3/pkgconfig \
        pkg-config --cflags --libs "$6") || fail "pkg-config cannot read $3's $6.pc"
    # shellcheck disable=SC2086 # the flags are words, the folders hold no blanks
    "$1" -std=c++11 -o "$4" "$root/consumers/draws/app.cpp" $flags >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "the caller does not build with $1 against $(basename "$5")"; }
}
for module in pseudo_random pseudo_random_static; do
    build_caller g++ "$work/native" "$native_multiarch" "$work/app-native" "$native_dev_deb" "$module"
    build_caller "$triplet-g++" "$work/library" "$multiarch" "$work/app" "$dev_deb" "$module"
    needs=$(readelf -dW "$work/app" | grep -c '(NEEDED).*\[libpseudo_random\.so\.1\]' || true)
    [ "$needs" -eq "$([ "$module" = pseudo_random ] && echo 1 || echo 0)" ] ||
        fail "the caller built with $module.pc needs libpseudo_random.so.1 $needs times"
    LD_LIBRARY_PATH=$work/native/usr/lib/$native_multiarch "$work/app-native" >"$work/expected" ||
        fail "the caller fails against $(basename "$native_dev_deb") with $module.pc"
    # shellcheck disable=SC2086 # the runner's words
    $runner -E "LD_LIBRARY_PATH=$work/library/usr/lib/$multiarch" "$work/app" >"$work/drawn" ||
        fail "the caller built with $module.pc fails under qemu-$cpu"
    cmp -s "$work/expected" "$work/drawn" ||
        fail "the caller built with $module.pc prints '$(cat "$work/drawn")' under qemu-$cpu," \
            "not '$(cat "$work/expected")'"
done

# shellcheck disable=SC2086 # the runner's words
(cd "$work" && sh "$root/app/tests/run_demo.sh" file "$root/app/tests/expected_output.txt" lf \
    $runner "$program") || fail "the packaged program does not write the four lines"

# The library packages of both architectures side by side, as a cross developer has
# them. The scratch database holds no C library, which the shared library depends on:
# the check is that the files of the two architectures can lie side by side.
database=$work/root/var/lib/dpkg
mkdir -p "$database/info" "$database/updates"
: >"$database/status"
dpkg --root="$work/root" --force-not-root --add-architecture "$arch"
dpkg --root="$work/root" --force-not-root --force-depends --log=/dev/null --install \
    "$native_dev_deb" "$dev_deb" \
    "$native_library_deb" "$library_deb" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; fail "dpkg cannot install the library packages of both architectures"; }
installed=$(dpkg-query --root="$work/root" -W -f '${binary:Package} ${db:Status-Abbrev}\n' |
    awk '$2 == "ii" { print $1 }' | LC_ALL=C sort | paste -sd ' ' -)
expected=$(for package in "$(dpkg-deb -f "$dev_deb" Package)" "$(dpkg-deb -f "$library_deb" Package)"; do
    printf '%s\n' "$package:$native" "$package:$arch"
done | LC_ALL=C sort | paste -sd ' ' -)
[ "$installed" = "$expected" ] ||
    fail "after installing the library packages of both architectures, dpkg holds only: $installed"

echo "The $arch packages hold what the $native ones do, for the target's machine; the" \
    "caller, with each library, and the program run under qemu-$cpu; the library packages" \
    "of both install side by side" \
    "(Depends: $(dpkg-deb -f "$program_deb" Depends))."
