# shellcheck shell=sh
# What the project's shell scripts share; sourced, never run. A script sets
# fail_label to the name its failures carry, then sources this file:
#
#   fail_label=release
#   . "$(dirname "$0")/../tools/common.sh"
#
# fail MESSAGE...           print "FAIL (label): MESSAGE" on standard error, then
#                           what the script's fail_details function adds, if it has
#                           one, and exit 1
# require TOOL:PACKAGE...   fail unless each TOOL is on the PATH, naming its Debian
#                           package
# make_scratch              set $work to a new scratch folder, removed on exit, with
#                           whatever $cleanup names removed too

fail() {
    echo "FAIL (${fail_label:-$(basename "$0")}): $*" >&2
    ! command -v fail_details >/dev/null 2>&1 || fail_details >&2
    exit 1
}

require() {
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null 2>&1 ||
            fail "${tool%%:*} not found (Debian: ${tool#*:})"
    done
}

make_scratch() {
    cleanup=${cleanup:-}
    work=$(mktemp -d) || fail "cannot make a scratch folder"
    # $work and $cleanup are expanded when the script exits, not now.
    trap 'rm -rf "$work" $cleanup' EXIT
}
