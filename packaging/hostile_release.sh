#!/bin/sh
# Builds the release as release.sh does, but as a hostile shell would: from a clone
# of this checkout in a folder whose path holds a blank, under umask 077, and with
# hostile values of what CMake, the compilers, emscripten, git, the archivers and
# dpkg read. Each of them changes the bytes or breaks the build where it is let
# through, so the release it moves into build/release must be the plain one; CI
# runs it as reprotest's experiment build, with the plain release as the control.
#
# usage: sh packaging/hostile_release.sh [nocheck]    (from the root of a clean checkout)
set -eu
rm -rf "with a blank" build/release
git clone --quiet . "with a blank/checkout"
(cd "with a blank/checkout" && umask 077 && env CC=clang CXX=clang++ CFLAGS=-O0 \
    CXXFLAGS='-O0 -fno-omit-frame-pointer' CPPFLAGS=-DNDEBUG=0 LDFLAGS='-Wl,--build-id=sha1' \
    EMCC_CFLAGS=-O0 CMAKE_BUILD_TYPE=Debug CMAKE_GENERATOR='Unix Makefiles' \
    CMAKE_TOOLCHAIN_FILE=/nonexistent.cmake CMAKE_INSTALL_MODE=SYMLINK \
    CMAKE_CXX_COMPILER_LAUNCHER=false CPATH=/nonexistent SOURCE_DATE_EPOCH=0 \
    TZ=Pacific/Kiritimati GZIP=-1 ZIPOPT=-0 TAR_OPTIONS=--owner=1000 XZ_OPT=-0 \
    GIT_CONFIG_PARAMETERS="'core.autocrlf'='true'" DEB_BUILD_MAINT_OPTIONS=hardening=-all \
    DEB_CXXFLAGS_APPEND=-O0 DEB_BUILD_OPTIONS=noopt NODE_OPTIONS=--no-such-option \
    sh packaging/release.sh "$@")
mkdir -p build
mv "with a blank/checkout/build/release" build/release
rm -rf "with a blank"
