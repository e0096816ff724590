#!/bin/sh
# Runs clang-tidy over every C++ source of the repository, each with the flags of the
# build that compiles it, and fails on any finding. Headers are checked through the
# sources that include them.
#
# usage: tools/clang-tidy.sh NATIVE_BUILD [WINDOWS_BUILD]
#   NATIVE_BUILD   a configured native build (the clang preset: build/clang)
#   WINDOWS_BUILD  a configured Windows build (the windows preset: build/windows), for
#                  the sources that only it compiles; without it they are skipped
# Sources that no build compiles, such as the explorer's binding, take the flags of
# their neighbours in the native build; the consumer project's, those flags as C++11.
set -eu
cd "$(dirname "$0")/.."
native=$1 windows=${2:-}
clang_tidy=${CLANG_TIDY:-clang-tidy}
fail_label=clang-tidy
# shellcheck source=tools/common.sh
. tools/common.sh
require "$clang_tidy:clang-tidy" git:git

for build in "$native" $windows; do
    [ -f "$build/compile_commands.json" ] ||
        fail "$build/compile_commands.json is missing: configure that build first"
done

# Each source goes with the native build, unless only the Windows build compiles it.
# The consumer project is C++11, and is checked as such.
listed() { grep -F "\"file\": \"$PWD/$2\"" "$1/compile_commands.json" >/dev/null; }
native_sources='' windows_sources='' consumer_sources=''
for source in $(git ls-files '*.cpp'); do
    if [ "${source#consumers/}" != "$source" ]; then
        consumer_sources="$consumer_sources $source"
    elif ! listed "$native" "$source" && [ -n "$windows" ] && listed "$windows" "$source"; then
        windows_sources="$windows_sources $source"
    else
        native_sources="$native_sources $source"
    fi
done

make_scratch
output=$work/output
status=0
# shellcheck disable=SC2086 # lists of words
printf '%s\n' $native_sources |
    xargs -n 1 -P "$(nproc)" "$clang_tidy" --quiet -p "$native" >>"$output" 2>&1 || status=1
# shellcheck disable=SC2086 # a list of paths
"$clang_tidy" --quiet -p "$native" --extra-arg=-std=c++11 $consumer_sources >>"$output" 2>&1 ||
    status=1

if [ -n "$windows_sources" ]; then
    # clang takes the target's C and C++ headers from the cross compiler.
    cross_compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$windows/CMakeCache.txt")
    headers=$(echo | "$cross_compiler" -E -x c++ - -v 2>&1 |
        sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./s/^ /--extra-arg=-isystem/p')
    # shellcheck disable=SC2086 # lists of words
    "$clang_tidy" --quiet -p "$windows" --extra-arg=--target=i686-w64-mingw32 \
        --extra-arg=-nostdinc++ $headers $windows_sources >>"$output" 2>&1 || status=1
elif [ -z "$windows" ]; then
    echo "No Windows build given: the Windows-only sources are not checked." >&2
fi

# Beside its findings, clang-tidy counts the warnings it suppressed in system headers.
if [ "$status" -ne 0 ] || grep -qv ' warnings\{0,1\} generated\.$' "$output"; then
    grep -v ' warnings\{0,1\} generated\.$' "$output" >&2
    echo "clang-tidy: the findings above must be mended." >&2
    exit 1
fi
echo "clang-tidy: no finding in $(git ls-files '*.cpp' | wc -l) sources."
