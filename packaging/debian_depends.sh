#!/bin/sh
# Prints the Depends of a Debian package that holds the program BINARY, worked out as
# dpkg-shlibdeps works it out, for any architecture whose libraries are installed in
# the folders LIBDIR... (dpkg-shlibdeps finds no libraries of a cross target):
# - each library that BINARY needs (readelf -d, NEEDED) is the first file of that name
#   in LIBDIR... that a package installed (dpkg -S), and that package the dependency;
#   Debian's cross packages for the architecture ARCH are named PACKAGE-ARCH-cross,
#   and stand for PACKAGE;
# - its version is at least the newest that a symbol BINARY takes from the library
#   needs: what the package's symbols file gives each symbol, or, for the C library
#   of Debian's cross packages, which ship none, the symbol's version itself, as the
#   symbols file of Debian's libc6 does (glibc names its versions after its
#   releases: GLIBC_2.34 gives 2.34); where this machine's libc6 gives a symbol of
#   that name a newer version (sysconf, 2.34), that one.
# Libraries that map to one package (libc and libm) give one dependency.
#
# usage: debian_depends.sh BINARY LIBDIR...
set -eu
binary=$1
shift
LC_ALL=C
export LC_ALL

fail() {
    echo "debian_depends.sh: $*" >&2
    exit 1
}
# binutils' readelf reads the programs of every architecture.
for tool in readelf:binutils dpkg:dpkg dpkg-query:dpkg; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found (Debian: ${tool#*:})"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readelf -d -W "$binary" >"$work/dynamic" || fail "readelf cannot read $binary"
# LIBRARY VERSION INDEX, for each version that BINARY needs from a library; libraries
# can have versions of the same name, told apart by the index.
readelf -V -W "$binary" |
    awk '/ File: / { file = $5 } / Name: / && file != "" { print file, $3, $NF }' \
        >"$work/versions"
# NAME@VERSION INDEX, for each symbol that BINARY takes from a library, and NAME for
# each that it takes without a version, from whichever library defines it.
readelf --dyn-syms -W "$binary" >"$work/symbols"
awk '$7 == "UND" && $8 ~ /@/ { gsub(/[()]/, "", $9); print $8, $9 }' "$work/symbols" \
    >"$work/imports"
awk '$7 == "UND" && $8 != "" && $8 !~ /@/ { print $8 }' "$work/symbols" | sort -u \
    >"$work/unversioned"

# This machine's libc6 symbols file.
host_libc_symbols=$(dpkg-query --control-path "libc6:$(dpkg --print-architecture)" symbols \
    2>/dev/null || true)

# Prints the version that the symbols file FILE gives the symbol SYMBOL (NAME@VERSION)
# in the part for LIBRARY, or, with a fourth argument, any symbol of the same name.
symbol_version() {
    awk -v library="$2" -v symbol="$3" -v any_version="${4-}" '
        /^[^ |*]/ { in_library = ($1 == library) }
        in_library && /^ / {
            name = $1
            if (any_version != "") { sub(/@.*/, "", name); sub(/@.*/, "", symbol) }
            if (name == symbol) { print $2; exit }
        }' "$1"
}

# Prints the newer of two Debian versions.
newer() {
    if [ -z "$1" ] || dpkg --compare-versions "$2" gt "$1"; then echo "$2"; else echo "$1"; fi
}

for library in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$work/dynamic"); do
    owner=
    for libdir in "$@"; do
        file=$libdir/$library
        [ -e "$file" ] || continue
        owner=$(dpkg -S "$file" 2>/dev/null | sed -n '1s/: .*//p')
        [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no package installed $library, which $binary needs, in $*"
    package=$(echo "$owner" | sed 's/:.*//; s/-[a-z0-9]*-cross$//')
    symbols=$(dpkg-query --control-path "$owner" symbols 2>/dev/null || true)
    version=
    awk -v library="$library" '$1 == library { print $2, $3 }' "$work/versions" >"$work/needed"
    while read -r needed index; do
        if [ -z "$symbols" ]; then
            number=$(echo "$needed" | sed -n 's/^GLIBC_\([0-9][0-9.]*\)$/\1/p')
            [ -n "$number" ] ||
                fail "$binary needs $needed from $library, whose package has no symbols file"
            version=$(newer "$version" "$number")
        fi
        for symbol in $(awk -v wanted="$index" '$2 == wanted { print $1 }' "$work/imports"); do
            if [ -n "$symbols" ]; then
                # The symbols file's part for this library: its header line names the
                # library, and every symbol line after it begins with a blank.
                minimum=$(symbol_version "$symbols" "$library" "$symbol")
                [ -n "$minimum" ] || fail "$symbol is not in $symbols"
                version=$(newer "$version" "$minimum")
            elif [ -n "$host_libc_symbols" ]; then
                minimum=$(symbol_version "$host_libc_symbols" "$library" "$symbol" any)
                [ -z "$minimum" ] || version=$(newer "$version" "$minimum")
            fi
        done
    done <"$work/needed"
    # The symbols taken without a version that this library defines, which its
    # symbols file lists as NAME@Base.
    if [ -n "$symbols" ] && [ -s "$work/unversioned" ]; then
        readelf --dyn-syms -W "$file" |
            awk '$7 != "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }' | sort -u |
            comm -12 - "$work/unversioned" >"$work/defined"
        while read -r name; do
            minimum=$(symbol_version "$symbols" "$library" "$name@Base")
            [ -z "$minimum" ] || version=$(newer "$version" "$minimum")
        done <"$work/defined"
    fi
    echo "$package $version"
done >"$work/depends"

# One dependency for each package, on the newest version any library asked of it.
for package in $(awk '{ print $1 }' "$work/depends" | sort -u); do
    version=
    for each in $(awk -v package="$package" '$1 == package && $2 != "" { print $2 }' \
        "$work/depends"); do
        version=$(newer "$version" "$each")
    done
    echo "$package${version:+ (>= $version)}"
done | paste -s -d, - | sed 's/,/, /g'
