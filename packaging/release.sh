#!/bin/sh
# Builds the release of the checked-out commit into build/release/: the files that
# release_files.sh lists, the Debian packages of every released architecture (the
# program, the shared library and the development files), the
# source package, the Windows zip, the explorer page, the source tarball and
# SHA256SUMS (not the -dbgsym packages). It writes the tarball from the commit first
# and builds everything else from it, unpacked in build/release-source/
# (build_release.sh), so that the release is the commit, whatever the work tree
# holds. The Debian packages run their tests as they are built, unless nocheck is
# given for a build that is only compared with another. The cross builds' target
# libraries are kept in $PSEUDO_RANDOM_TARGET_LIBRARIES, by default
# ~/.cache/pseudo_random_demo/target-libraries. It runs in an empty environment
# (empty_env.sh); the tarball's time stamps are the commit's, every other one the
# date of debian/changelog's newest entry. So every run on one commit gives the same
# bytes, wherever, whenever and by whomever it runs.
#
# usage: sh packaging/release.sh [nocheck]    (from the root of a clean checkout)
set -eu
fail_label=release.sh
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../tools/common.sh"
[ -f packaging/release.sh ] || fail "run it from the root of the checkout"
# Nothing of the maker's shell may reach the release: the script runs again, in an
# empty environment.
if [ "${1-}" != --in-empty-environment ]; then
    { [ $# -eq 0 ] || { [ $# -eq 1 ] && [ "$1" = nocheck ]; }; } ||
        fail "usage: sh packaging/release.sh [nocheck]"
    libraries=${PSEUDO_RANDOM_TARGET_LIBRARIES:-${XDG_CACHE_HOME:-$HOME/.cache}/pseudo_random_demo/target-libraries}
    exec sh packaging/empty_env.sh sh "$0" --in-empty-environment "$libraries" "$@"
fi
libraries=$2
shift 2
require git:git cmake:cmake gzip:gzip tar:tar sha256sum:coreutils

# The commit is fetched whole into a repository of its own (below), which a shallow
# clone cannot give.
[ "$(git rev-parse --is-shallow-repository)" = false ] ||
    fail "this clone is shallow, and the release needs the whole history of the commit;" \
        "fetch it first with: git fetch --unshallow"

# The source release is the commit: refuse changes, named, also those that git has
# been told not to see (git update-index --skip-worktree or --assume-unchanged).
changes=$(git status --porcelain --untracked-files=all)
[ -z "$changes" ] ||
    fail "the checkout has changes or files that are not committed; commit or remove them first:
$changes"
# What the work tree holds at PATH, as git would store it: a link's target, or a
# file's bytes, without the filters that the checkout's settings may name.
stored_id() {
    if [ -L "$1" ]; then
        printf %s "$(readlink -- "$1")" | git hash-object --stdin
    else
        git hash-object --no-filters -- "$1"
    fi
}
# A file that is not there at all (as in a sparse checkout) changes nothing.
hidden=$(git -c core.quotePath=false ls-files -v | sed -n 's/^[Sa-z] //p' |
    while IFS= read -r file; do
        if { [ -e "$file" ] || [ -L "$file" ]; } &&
            [ "$(stored_id "$file")" != "$(git rev-parse "HEAD:$file")" ]; then
            echo "$file"
        fi
    done)
[ -z "$hidden" ] ||
    fail "these files differ from the commit, while git is told not to look at them" \
        "(git ls-files -v):
$hidden"

release=$(pwd)/build/release
# Inside the checkout, so that a build under reprotest takes the path it varies.
scratch=$(pwd)/build/release-source
rm -rf "$release" "$scratch"
mkdir -p "$release" "$scratch/commit"

# The commit, fetched into a repository of its own, so that nothing of this
# checkout's own settings (.git/config, .git/info/attributes) changes what git
# archive writes; the empty environment keeps the user's and the system's out.
git init --quiet --bare "$scratch/commit.git"
git -C "$scratch/commit.git" fetch --quiet --no-tags "$(pwd)" "$(git rev-parse HEAD)"
commit() { GIT_CONFIG_NOSYSTEM=1 git -C "$scratch/commit.git" "$@"; }

# The release's files are those that the commit lists.
commit archive --format=tar FETCH_HEAD | tar -xf - -C "$scratch/commit"
files=$(sh "$scratch/commit/packaging/release_files.sh")
tarball=$(echo "$files" | awk '$1 ~ /\.tar\.gz$/ { print $1 }')
source_name=${tarball%.tar.gz}

# git archive stamps every entry with the commit's time and gives it the mode 0644
# or 0755; gzip -n stores no name or time of its own.
commit -c tar.umask=0022 archive --format=tar --prefix="$source_name/" \
    --output="$scratch/$source_name.tar" FETCH_HEAD
gzip -9n <"$scratch/$source_name.tar" >"$release/$tarball"
tar -xzf "$release/$tarball" -C "$scratch"
sh "$scratch/$source_name/packaging/build_release.sh" "$release/$tarball" "$libraries" "$release" "$@"

# The sums of every other file, in the order of their names.
cd "$release"
# shellcheck disable=SC2046 # the names hold no blanks
sha256sum -- $(echo "$files" | awk '$1 != "SHA256SUMS" { print $1 }' | LC_ALL=C sort) >SHA256SUMS
# Files to publish, readable by all whatever the umask.
chmod 0644 -- *
echo "The release of $(git rev-parse --short HEAD) is in build/release:"
cat SHA256SUMS
