#!/bin/sh
# Runs random_words one way and checks what it writes and returns.
#
# usage: check_random_words.sh CASE COMMAND [ARGUMENT...]
#   CASE     words_lcg, words_lcg256, words_minstd, words_mt19937, usage_missing,
#            usage_unknown, usage_extra, reader_gone, reader_gone_sigpipe_ignored,
#            full_device or closed_stdout
#   COMMAND  the program, with whatever runs it
set -u

case_name=$1
shift

fail_label=$case_name
# shellcheck source=tools/common.sh
. "$(dirname "$0")/../../tools/common.sh"
make_scratch
fail_details() {
    [ ! -s "$work/err" ] || { echo "--- stderr:"; head -n 5 "$work/err"; }
}

# Runs the program with the given arguments into `head -c BYTES`, keeping its
# standard error and its exit status.
read_words() {
    bytes=$1
    shift
    { "$@" 2>"$work/err"; echo $? >"$work/status"; } | head -c "$bytes" >"$work/out"
    status=$(cat "$work/status")
}

# The first bytes of each stream, as od -An -tx1 writes them. Each word comes least
# significant byte first, whatever the host's byte order. The values come from
# elsewhere than the program:
#   lcg      8681 and 616370, the generator's full-word draws from 122 in its unit
#            tests, are 0x000021e9 and 0x000967b2.
#   lcg256   233 178 113 106 and 121 162 1 90, the demonstration's draws in the unit
#            tests, four bytes to a word, the first in the lowest.
#   minstd   std::minstd_rand from its seed 1 gives 48271, then 48271^2 mod (2^31 - 1)
#            = 182605794; std::independent_bits_engine takes the low 16 bits of each
#            less 1 (0xbc8e, 0x57e1), the first as the high half: 0xbc8e57e1.
#   mt19937  std::mt19937 from its seed 5489 gives 3499211612 (0xd091bb5c) and
#            581869302 (0x22ae9ef6), and as its 10000th 4123659995 (0xf5ca0edb), the
#            value the C++ standard requires.
expected_words() {
    case $1 in
    lcg) echo ' e9 21 00 00 b2 67 09 00' ;;
    lcg256) echo ' e9 b2 71 6a 79 a2 01 5a' ;;
    minstd) echo ' e1 57 8e bc' ;;
    mt19937) echo ' 5c bb 91 d0 f6 9e ae 22' ;;
    esac
}

# The SHA-256 sum of the first 40000 bytes (10000 words) of each stream, written on
# amd64 and the same from the recurrences written out apart from the program: every
# target, whatever its byte order and word size, must write these bytes.
expected_sum() {
    case $1 in
    lcg) echo d7fcdd62eee3bd46ca1e74e0ac8799ae581047f9d56204f2d1d67c2c00b50cba ;;
    lcg256) echo 9c33f9a705abc5841f7a9375c521c047ba806231431ea940f263f88da6c7287a ;;
    minstd) echo 885a8161a9d83271c16777b811d108df149d507ba639bfc0fbe25f26fc159da1 ;;
    mt19937) echo 6db9f1ecfbb75fcb929ec9757c088f3ffb2e7e3680c007f2519401c129a8d842 ;;
    esac
}

case $case_name in
words_*)
    generator=${case_name#words_}
    # 10000 words, far more than one block, so that the stream goes on past the first.
    read_words 40000 "$@" "$generator"
    [ "$(wc -c <"$work/out" | tr -d ' ')" -eq 40000 ] || fail "fewer than 40000 bytes written"
    expected=$(expected_words "$generator")
    count=$(echo "$expected" | wc -w | tr -d ' ')
    first=$(head -c "$count" "$work/out" | od -An -tx1)
    [ "$first" = "$expected" ] || fail "first bytes$first, expected$expected"
    if [ "$generator" = mt19937 ]; then
        last=$(tail -c 4 "$work/out" | od -An -tx1)
        [ "$last" = ' db 0e ca f5' ] || fail "10000th word$last, expected db 0e ca f5"
    fi
    sum=$(sha256sum <"$work/out")
    [ "${sum%% *}" = "$(expected_sum "$generator")" ] ||
        fail "the first 10000 words differ from the ones every target writes"
    ;;
usage_*)
    case $case_name in
    usage_missing) set -- "$@" ;;
    usage_unknown) set -- "$@" lcg64 ;;
    usage_extra) set -- "$@" lcg lcg ;;
    esac
    status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "exit status $status, expected 2"
    [ ! -s "$work/out" ] || fail "wrote to standard output"
    printf 'usage: random_words lcg|lcg256|minstd|mt19937\n' >"$work/expected_err"
    cmp -s "$work/expected_err" "$work/err" || fail "standard error is not the usage line"
    ;;
reader_gone | reader_gone_sigpipe_ignored)
    # The reader takes one word and goes away, while the program writes on without
    # end. With SIGPIPE at its default the signal ends the program (status 128 + 13
    # from the shell); ignored, the write fails with EPIPE and the program ends by
    # itself with status 0.
    if [ "$case_name" = reader_gone ]; then
        read_words 4 env --default-signal=PIPE "$@" lcg
        [ "$status" -eq 141 ] || fail "exit status $status, expected death by SIGPIPE (141)"
    else
        read_words 4 env --ignore-signal=PIPE "$@" lcg
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    fi
    first=$(od -An -tx1 "$work/out")
    [ "$first" = "$(expected_words lcg | cut -c 1-12)" ] ||
        fail "the reader got${first:- nothing}, expected the first word e9 21 00 00"
    [ ! -s "$work/err" ] || fail "wrote to standard error"
    ;;
full_device | closed_stdout)
    status=0
    if [ "$case_name" = full_device ]; then
        reason='No space left on device'
        "$@" lcg >/dev/full 2>"$work/err" || status=$?
    else
        reason='Bad file descriptor'
        "$@" lcg >&- 2>"$work/err" || status=$?
    fi
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    printf 'random_words: write error: %s\n' "$reason" >"$work/expected_err"
    cmp -s "$work/expected_err" "$work/err" ||
        fail "standard error is not exactly: $(cat "$work/expected_err")"
    ;;
*)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac
