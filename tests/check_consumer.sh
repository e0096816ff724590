#!/bin/sh
# Builds the consumer project against the generator one way, as another project
# would, and checks what it prints: 681, then 370 (seed 122, modulus 1000).
#
# usage: check_consumer.sh CASE DIRECTORY
#   find_package DIR       find_package(pseudo_random 1.0) with the install prefix DIR
#   version_2_rejected DIR find_package(pseudo_random 2) must fail against prefix DIR
#   pkg_config DIR         the compiler and pkg-config, against the install prefix DIR
#   add_subdirectory DIR   the source tree DIR taken in, with GoogleTest hidden
#   absolute_libdir DIR    the source tree DIR installed with an absolute library
#                          folder, then used through pkg-config
# The compiler and flags come from CXX, CXXFLAGS and LDFLAGS; the CMake generator
# from CMAKE_GENERATOR.
set -eu

case_name=$1 dir=$2
consumer=$(cd "$(dirname "$0")/consumer" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

configure() {
    cmake -S "$consumer" -B "$work/build" -DCMAKE_BUILD_TYPE=Release "$@" >"$work/log" 2>&1
}

build_with_cmake() {
    configure "$@" || { cat "$work/log" >&2; fail "configuring the consumer failed"; }
    cmake --build "$work/build" >>"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "building the consumer failed"; }
    program=$work/build/app
}

# pkg-config must name the prefix the files are in: a wrong one can go unnoticed
# when the compiler finds the files in its default folders anyway.
build_with_pkg_config() {
    prefix=$1 libdir=$2
    [ "$(pkg-config --variable=prefix pseudo_random)" = "$prefix" ] ||
        fail "pkg-config names the prefix $(pkg-config --variable=prefix pseudo_random), not $prefix"
    [ "$(pkg-config --variable=libdir pseudo_random)" = "$libdir" ] ||
        fail "pkg-config names the library folder $(pkg-config --variable=libdir pseudo_random), not $libdir"
    # shellcheck disable=SC2046,SC2086 # flags are lists of words
    "${CXX:-c++}" -std=c++20 ${CXXFLAGS:-} "$consumer/app.cpp" -o "$work/app" \
        ${LDFLAGS:-} $(pkg-config --cflags --libs pseudo_random) ||
        fail "compiling with pkg-config's flags failed"
    program=$work/app
}

# The one folder under PREFIX that holds pseudo_random.pc.
pc_folder() {
    pc=$(find "$1" -path '*/pkgconfig/pseudo_random.pc' | head -n 1)
    [ -n "$pc" ] || fail "no pkgconfig/pseudo_random.pc under $1"
    dirname "$pc"
}

case $case_name in
find_package) build_with_cmake -DCMAKE_PREFIX_PATH="$dir" ;;
version_2_rejected)
    if configure -DCMAKE_PREFIX_PATH="$dir" -DPSEUDO_RANDOM_REQUIRED_VERSION=2; then
        fail "find_package(pseudo_random 2) accepted version 1"
    fi
    grep -q 'version: 1\.0\.0' "$work/log" || { cat "$work/log" >&2; fail "the rejection does not name version 1.0.0"; }
    exit 0
    ;;
pkg_config)
    # Under /usr, pkg-config's own search path must find the file.
    [ "$dir" = /usr ] || export PKG_CONFIG_PATH="$(pc_folder "$dir")"
    pc=$(pkg-config --path pseudo_random) || fail "pkg-config does not find pseudo_random"
    build_with_pkg_config "$dir" "$(dirname "$(dirname "$pc")")"
    ;;
add_subdirectory)
    build_with_cmake -DPSEUDO_RANDOM_SOURCE_DIR="$dir" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    ;;
absolute_libdir)
    prefix=$work/prefix libdir=$work/libraries
    cmake -S "$dir" -B "$work/project" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DPSEUDO_RANDOM_BUILD_BENCHMARK=OFF -DCMAKE_INSTALL_LIBDIR="$libdir" >"$work/log" 2>&1 &&
        cmake --build "$work/project" >>"$work/log" 2>&1 &&
        cmake --install "$work/project" --prefix "$prefix" --component dev >>"$work/log" 2>&1 ||
        { cat "$work/log" >&2; fail "installing with an absolute library folder failed"; }
    export PKG_CONFIG_PATH="$libdir/pkgconfig"
    build_with_pkg_config "$prefix" "$libdir"
    ;;
*)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac

output=$("$program") || fail "the consumer exited with status $?"
[ "$output" = "$(printf '681\n370')" ] || fail "the consumer printed '$output', not 681 and 370"
