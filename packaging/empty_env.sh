#!/bin/sh
# Runs a command in an empty environment but for a fixed PATH, locale and time zone,
# a home that does not exist, and SOURCE_DATE_EPOCH when it is set. Nothing else of
# the caller's shell reaches it: not CC, CXX, CFLAGS, CXXFLAGS, CPPFLAGS or LDFLAGS,
# nor the variables of CMake (CMAKE_*), the compilers (CPATH, GCC_EXEC_PREFIX...),
# emscripten (EMCC_CFLAGS, EM_*), Node.js, git (GIT_*), the archivers (GZIP,
# TAR_OPTIONS, ZIPOPT, XZ_OPT), dpkg (DEB_*) or the dynamic loader (LD_*). Emptying
# the environment leaves out what no list would name.
#
# usage: sh packaging/empty_env.sh COMMAND [ARGUMENT...]
exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 TZ=UTC HOME=/nonexistent \
    ${SOURCE_DATE_EPOCH+"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"} "$@"
