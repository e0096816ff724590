#!/bin/sh
# Runs the demonstration program one way and checks what it writes and returns.
#
# usage: run_demo.sh CASE EXPECTED_OUTPUT LINE_END COMMAND [ARGUMENT...]
#   CASE             file, pipe, arguments, empty_environment, full_device,
#                    full_device_unbuffered, full_device_line_buffered, closed_stdout,
#                    reader_gone or reader_gone_sigpipe_ignored
#   EXPECTED_OUTPUT  the exact standard output of a good run, with line feeds
#   LINE_END         lf, or crlf where the platform's text mode writes CR LF
#   COMMAND          the program, with whatever runs it on its target
set -u

case_name=$1 expected=$2 line_end=$3
shift 3

fail_label=$case_name
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../../tools/common.sh"
make_scratch
fail_details() {
    for stream in out err; do
        if [ -s "$work/$stream" ]; then
            echo "--- std$stream:"
            od -c "$work/$stream" | head -n 20
        fi
    done
}

if [ "$line_end" = crlf ]; then
    sed 's/$/\r/' "$expected" >"$work/expected"
else
    cp "$expected" "$work/expected"
fi

status=0
case $case_name in
file) "$@" >"$work/out" 2>"$work/err" || status=$? ;;
pipe)
    { "$@" 2>"$work/err" || echo $? >"$work/status"; } | cat >"$work/out"
    [ -f "$work/status" ] && status=$(cat "$work/status")
    ;;
arguments) "$@" --help -v 1 '%s%n' '' >"$work/out" 2>"$work/err" || status=$? ;;
empty_environment) env -i "$@" >"$work/out" 2>"$work/err" || status=$? ;;
full_device) "$@" >/dev/full 2>"$work/err" || status=$? ;;
full_device_unbuffered | full_device_line_buffered)
    # Each line is written at once, so the writes fail while the final flush has
    # nothing left to write. stdbuf works by preloading a library, which
    # AddressSanitizer must be told to accept.
    mode=0
    [ "$case_name" = full_device_line_buffered ] && mode=L
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        stdbuf -o"$mode" "$@" >/dev/full 2>"$work/err" || status=$?
    ;;
closed_stdout) "$@" >&- 2>"$work/err" || status=$? ;;
reader_gone | reader_gone_sigpipe_ignored)
    # A pipe whose reader has gone before the program starts: the reader opens the
    # pipe, the write end is opened as it does, and the reader has ended before the
    # program runs.
    mkfifo "$work/pipe"
    true <"$work/pipe" &
    exec 4>"$work/pipe"
    wait "$!"
    signal=--default-signal=PIPE
    [ "$case_name" = reader_gone_sigpipe_ignored ] && signal=--ignore-signal=PIPE
    env "$signal" "$@" >&4 2>"$work/err" || status=$?
    exec 4>&-
    ;;
*)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac

# A failed run says so in exactly one line on standard error. It gives the system's
# reason when the final flush is what failed; when only earlier writes failed, the
# reason is no longer known. The Windows C runtime under Wine writes standard output
# out at every line feed, so there the final flush has nothing left either.
case $case_name in
reader_gone)
    # SIGPIPE ends the program quietly, as it ends other tools; the shell gives the
    # status 128 + 13.
    [ "$status" -eq 141 ] || fail "exit status $status, expected 141, death by SIGPIPE"
    [ ! -s "$work/err" ] || fail "wrote to standard error"
    ;;
full_device | full_device_unbuffered | full_device_line_buffered | closed_stdout | \
    reader_gone_sigpipe_ignored)
    case $case_name in
    full_device) reason=': No space left on device' ;;
    closed_stdout) reason=': Bad file descriptor' ;;
    reader_gone_sigpipe_ignored) reason=': Broken pipe' ;;
    *) reason= ;;
    esac
    if [ "$line_end" = crlf ]; then
        printf 'pseudo_random_demo: write error\r\n' >"$work/expected_err"
    else
        printf 'pseudo_random_demo: write error%s\n' "$reason" >"$work/expected_err"
    fi
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    cmp -s "$work/expected_err" "$work/err" ||
        fail "standard error is not exactly: $(cat "$work/expected_err")"
    ;;
*)
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    cmp -s "$work/expected" "$work/out" || fail "standard output differs from $expected"
    [ ! -s "$work/err" ] || fail "a good run wrote to standard error"
    ;;
esac
