#!/bin/sh
# Runs README.md's snippets for installing and using the library as a user pastes
# them, and fails, naming the case and the snippet, when one does not work as shown.
# Each snippet is the fenced block on the line after a "<!-- snippet: NAME -->"
# comment. Each case runs in a fresh folder, in a fresh bash with an empty
# environment and a fresh home folder; a user's editor writes its files (draws.cpp,
# draws.c, draws.py, CMakeLists.txt) from the blocks, and its downloads (the release's
# files) lie beside them where the README says. A case passes when every command exits
# with status 0 and the last line written is the one that draws.cpp's comment promises
# (for draws.c, the one that its comment promises; for draws.py, run as the README
# says, the last lines that its comments give, one a line). The packages' install
# command runs with apt-get simulating, so nothing is installed: debian/tests checks
# the installed packages.
#
# usage: tools/run_readme_snippets.sh [RELEASE [README]]
#   RELEASE  the folder that packaging/release.sh writes (default build/release)
#   README   the README to take the snippets from (default README.md)
set -u
cd "$(dirname "$0")/.." || exit 2
release=${1:-build/release} readme=${2:-README.md}

die() { echo "run_readme_snippets.sh: $*" >&2; exit 2; }
[ -f "$readme" ] || die "$readme not found"
tarball=$(find "$release" -maxdepth 1 -name '*.tar.gz' 2>/dev/null)
if [ -z "$tarball" ] || [ "$(echo "$tarball" | wc -l)" -ne 1 ]; then
    die "no single source tarball in $release: run sh packaging/release.sh first"
fi
[ -f "$release/SHA256SUMS" ] || die "$release/SHA256SUMS is missing"
release=$(cd "$release" && pwd) tarball=$(cd "$release" && pwd)/${tarball##*/}

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
trap 'exit 2' HUP INT TERM

# Every snippet into $work/snippets/NAME, each name once, each block closed.
mkdir "$work/snippets"
awk -v out="$work/snippets" '
    function fail(message) { print FILENAME ":" FNR ": " message >"/dev/stderr"; bad = 1; exit }
    name != "" && !open {
        if ($0 !~ /^```/) fail("no fenced block right after the snippet comment " name)
        open = 1; file = out "/" name; next
    }
    open && /^```$/ { close(file); name = ""; open = 0; next }
    open { print >file; next }
    /^<!-- snippet: [^ ]+ -->$/ {
        name = $3
        if (name in seen) fail("the snippet " name " is named twice")
        seen[name] = 1
    }
    END { if (!bad && name != "") fail("the snippet " name " is not closed") }
' "$readme" || exit 2
for name in check-sums install-debs build-source install-home draws.cpp draws.py draws.c \
    find-package.cmake cmake-build cmake-build-home pkg-config-home pkg-config-build \
    pkg-config-build-c unpack add-subdirectory.cmake fetchcontent.cmake fetchcontent-build; do
    [ -f "$work/snippets/$name" ] ||
        die "$readme has no block after <!-- snippet: $name -->"
done
expected=$(sed -n 's|.*; // \(.*\)$|\1|p' "$work/snippets/draws.cpp")
[ -n "$expected" ] || die "the draws.cpp snippet no longer says what it writes"
# draws.py says what each print writes, joined here as run_case joins the lines.
python_expected=$(sed -n 's|^print(.*)  # \(.*\)$|\1|p' "$work/snippets/draws.py" | paste -sd , - |
    sed 's/,/, /g')
[ -n "$python_expected" ] || die "the draws.py snippet no longer says what it writes"
c_expected=$(sed -n 's|.*; /\* \(.*\) \*/$|\1|p' "$work/snippets/draws.c")
[ -n "$c_expected" ] || die "the draws.c snippet no longer says what it writes"

failed='' expected_lines=1
# new_case NAME: a fresh folder for the case, with a fresh home and project folder.
new_case() {
    case_name=$1 case_dir=$work/cases/$1
    mkdir -p "$case_dir/home" "$case_dir/project"
    case_files=
    cat >"$case_dir/script" <<'EOF'
set -e
trap '[ $? -eq 0 ] || echo "the snippet $readme_snippet failed" >&2' EXIT
EOF
}
# put SNIPPET [FILE]: the editor writes a snippet into the project folder.
put() {
    cp "$work/snippets/$1" "$case_dir/project/${2:-$1}"
    case_files="$case_files${case_files:+, }${2:-$1}${2:+ from $1}"
}
# at FOLDER: the user goes to that folder.
at() { printf 'cd '\''%s'\''\n' "$1" >>"$case_dir/script"; }
# paste SNIPPET: the user pastes a snippet into the shell; a command list that fails
# at its start does not stop bash, so its status is checked as well.
paste_snippet() {
    {
        printf 'readme_snippet=%s\n' "$1"
        cat "$work/snippets/$1"
        printf 'test $? -eq 0 || exit 1\n'
    } >>"$case_dir/script"
}
# run_case [any]: runs the case's script; with "any", whatever it writes last.
run_case() {
    env -i HOME="$case_dir/home" PATH=/usr/bin:/bin bash "$case_dir/script" \
        </dev/null >"$case_dir/out" 2>"$case_dir/err"
    status=$?
    # The last line, or for draws.py its last lines joined by commas.
    last=$(tail -n "$expected_lines" "$case_dir/out" | paste -sd , - | sed 's/,/, /g')
    if [ "$status" -ne 0 ] || { [ "${1:-}" != any ] && [ "$last" != "$expected" ]; }; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL $case_name: $(tail -n 1 "$case_dir/err")" >&2
        else
            echo "FAIL $case_name: it wrote \"$last\" last, not \"$expected\"" >&2
        fi
        [ -z "$case_files" ] || echo "  its files: $case_files" >&2
        echo "--- the last lines it wrote:" >&2
        cat "$case_dir/out" "$case_dir/err" | tail -n 15 | sed 's/^/  /' >&2
        failed="$failed $case_name"
        return 1
    fi
    echo "PASS $case_name"
}

# run_python_case: runs draws.py as the README says, whose last lines are its comments'.
run_python_case() {
    printf 'readme_snippet=draws.py\npython3 draws.py\n' >>"$case_dir/script"
    saved_expected=$expected expected=$python_expected
    expected_lines=$(grep -c '^print(.*  # ' "$work/snippets/draws.py")
    run_case
    python_status=$?
    expected=$saved_expected expected_lines=1
    return "$python_status"
}

# run_c_case: runs a case that builds draws.c, whose last line is its comment's.
run_c_case() {
    saved_expected=$expected expected=$c_expected
    run_case
    c_status=$?
    expected=$saved_expected
    return "$c_status"
}

# is_installed PACKAGE: dpkg has the package installed, or half installed.
is_installed() {
    dpkg-query -W -f '${Status}' "$1" 2>/dev/null | grep -qv ' not-installed$'
}

# The system-wide library would let the home cases pass without their own setup.
for package_file in "$release"/*.deb; do
    [ -f "$package_file" ] || continue
    package=$(dpkg-deb -f "$package_file" Package)
    ! is_installed "$package" ||
        die "$package is installed: purge it first, as the cases need a system without it"
done
for header in /usr/include/pseudo_random.h /usr/include/pseudo_random.hpp \
    /usr/local/include/pseudo_random.h /usr/local/include/pseudo_random.hpp; do
    [ ! -e "$header" ] || die "$header is installed: remove it first"
done

# The source, built and tested as the README's "From source" says; the home cases
# install from it.
source_name=${tarball##*/}
source_name=${source_name%.tar.gz}
new_case build-source
tar -xzf "$tarball" -C "$case_dir/project"
source_dir=$case_dir/project/$source_name
at "$source_dir"
paste_snippet build-source
run_case any || source_dir=

for case_name in find-package-home pkg-config-home pkg-config-home-c python-home; do
    if [ -z "$source_dir" ]; then
        echo "FAIL $case_name: not run, since the source did not build" >&2
        failed="$failed $case_name"
        continue
    fi
    new_case "$case_name"
    at "$source_dir"
    paste_snippet install-home
    # ...after which man finds the program's page, as the README says.
    echo 'man -w pseudo_random_demo >/dev/null || { echo "man finds no pseudo_random_demo" >&2; exit 1; }' \
        >>"$case_dir/script"
    at "$case_dir/project"
    case $case_name in
    find-package-home)
        put draws.cpp
        put find-package.cmake CMakeLists.txt
        paste_snippet cmake-build-home
        run_case ;;
    pkg-config-home)
        put draws.cpp
        paste_snippet pkg-config-home
        paste_snippet pkg-config-build
        run_case ;;
    pkg-config-home-c)
        put draws.c
        paste_snippet pkg-config-home
        paste_snippet pkg-config-build-c
        run_c_case ;;
    python-home)
        put draws.py
        paste_snippet pkg-config-home
        run_python_case ;;
    esac
done

new_case add-subdirectory
put draws.cpp
put add-subdirectory.cmake CMakeLists.txt
cp "$tarball" "$case_dir/project"
at "$case_dir/project"
paste_snippet unpack
paste_snippet cmake-build
run_case

new_case fetchcontent
put draws.cpp
put fetchcontent.cmake CMakeLists.txt
cp "$tarball" "$release/SHA256SUMS" "$case_dir/project"
at "$case_dir/project"
paste_snippet fetchcontent-build
run_case

# The downloads checked against their sums, and the packages' install command as
# root pastes it, with apt-get only simulating the install.
new_case install-debs
cp "$release"/* "$case_dir/project"
printf '%s\n' 'apt-get() { command apt-get --simulate "$@"; }' >>"$case_dir/script"
at "$case_dir/project"
paste_snippet check-sums
paste_snippet install-debs
run_case any

if [ -n "$failed" ]; then
    echo "run_readme_snippets.sh: failed as pasted from $readme:$failed" >&2
    exit 1
fi
echo "run_readme_snippets.sh: every case ran as pasted from $readme"
