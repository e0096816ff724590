#!/bin/sh
# Checks that debian_depends.sh gives a program built for this machine the Depends
# that dpkg-shlibdeps gives it.
#
# usage: check_depends.sh DEBIAN_DEPENDS BINARY LIBDIR...
set -eu
debian_depends=$1 binary=$2
shift 2

fail() {
    echo "FAIL (Depends): $*" >&2
    exit 1
}
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps not found (Debian: dpkg-dev)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# dpkg-shlibdeps reads the package's name from a control file in debian/.
mkdir "$work/debian"
printf 'Source: check\n\nPackage: check\nArchitecture: any\n' >"$work/debian/control"
cp "$binary" "$work/program"
expected=$(cd "$work" && dpkg-shlibdeps -O program 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$expected" ] || fail "dpkg-shlibdeps gives no Depends for $binary"
actual=$(sh "$debian_depends" "$binary" "$@")
[ "$actual" = "$expected" ] || fail "debian_depends.sh gives '$actual', dpkg-shlibdeps '$expected'"
echo "Depends: $actual"
