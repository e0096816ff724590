#!/bin/sh
# Checks that nothing of the release maker's shell reaches the release: in a fresh
# clone of the checked-out commit, release.sh must refuse a change that git is told
# not to see, and then, run under umask 077 with hostile values of what CMake, the
# compilers, emscripten, git, the archivers and dpkg read, build the very bytes of
# the release in build/release/.
#
# usage: sh packaging/check_release_shell.sh    (after sh packaging/release.sh)
set -eu
root=$(pwd)
fail_label='release shell'
# shellcheck source=tools/common.sh
. "$root/tools/common.sh"
require git:git sha256sum:coreutils
[ -f "$root/build/release/SHA256SUMS" ] ||
    fail "no release in build/release: run sh packaging/release.sh"
make_scratch
git clone --quiet --no-checkout "$root" "$work/checkout"
cd "$work/checkout"
git checkout --quiet --detach "$(git -C "$root" rev-parse HEAD)"

# An edit hidden from git status.
git update-index --skip-worktree app/main.cpp
echo '// hidden' >>app/main.cpp
if sh packaging/release.sh >"$work/log" 2>&1 || ! grep -qx 'app/main.cpp' "$work/log"; then
    cat "$work/log" >&2
    fail "release.sh does not refuse, by name, a file marked skip-worktree that differs"
fi
git update-index --no-skip-worktree app/main.cpp
git checkout --quiet -- app/main.cpp

# Each of these changes the bytes or breaks the build where it is let through.
(umask 077 && env CC=clang CXX=clang++ CFLAGS=-O0 CXXFLAGS='-O0 -fno-omit-frame-pointer' \
    CPPFLAGS=-DNDEBUG=0 LDFLAGS='-Wl,--build-id=sha1' EMCC_CFLAGS=-O0 CMAKE_BUILD_TYPE=Debug \
    CMAKE_GENERATOR='Unix Makefiles' CMAKE_TOOLCHAIN_FILE=/nonexistent.cmake \
    CMAKE_INSTALL_MODE=SYMLINK CMAKE_CXX_COMPILER_LAUNCHER=false CPATH=/nonexistent \
    SOURCE_DATE_EPOCH=0 TZ=Pacific/Kiritimati LC_ALL=et_EE.UTF-8 GZIP=-1 ZIPOPT=-0 \
    TAR_OPTIONS=--owner=1000 XZ_OPT=-0 GIT_CONFIG_PARAMETERS="'core.autocrlf'='true'" \
    DEB_BUILD_MAINT_OPTIONS=hardening=-all DEB_CXXFLAGS_APPEND=-O0 NODE_OPTIONS=--no-such-option \
    sh packaging/release.sh >"$work/log" 2>&1) ||
    { cat "$work/log" >&2; fail "release.sh fails under umask 077 and a hostile shell"; }
(cd build/release && sha256sum --strict -c --quiet "$root/build/release/SHA256SUMS") ||
    fail "under umask 077 and a hostile shell, release.sh gives other bytes"
cmp build/release/SHA256SUMS "$root/build/release/SHA256SUMS" ||
    fail "under umask 077 and a hostile shell, release.sh gives other files"
echo "Under umask 077 and a hostile shell, release.sh gives the same release; it refuses" \
    "hidden edits."
