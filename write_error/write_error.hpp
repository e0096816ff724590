// How the project's programs report a failed write to standard output, as the
// command-line tools of a Unix system do: on standard error, with the program's name
// and the system's reason, and with an exit status that says it failed.
#ifndef PSEUDO_RANDOM_WRITE_ERROR_HPP
#define PSEUDO_RANDOM_WRITE_ERROR_HPP

#include <cerrno>
#include <cstdio>
#include <cstring>

// Both are static, so that each program holds its own copy, which the compiler inlines
// into the one place that calls it.

// Writes "PROGRAM: write error: REASON" to standard error, REASON being the system's
// text for the error number `reason`, or "PROGRAM: write error" when `reason` is 0.
static inline void report_write_error(const char* program, int reason) {
    // Should standard error fail as well, nothing is left to report that to.
    if (reason != 0) {
        static_cast<void>(
            std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason)));
    } else {
        static_cast<void>(std::fprintf(stderr, "%s: write error\n", program));
    }
}

// Flushes standard output. Returns true when every write to it succeeded; otherwise
// reports the failure, with the system's reason where it is known, and returns false.
static inline bool flush_standard_output(const char* program) {
    const bool flush_failed = std::fflush(stdout) != 0;
    // The system's reason is known only when the flush itself failed; an earlier
    // failed write leaves just the stream's error indicator behind.
    const int reason = flush_failed ? errno : 0;
    if (!flush_failed && std::ferror(stdout) == 0) {
        return true;
    }
    report_write_error(program, reason);
    return false;
}

#endif
