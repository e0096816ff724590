#include "write_error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

void report_write_error(const char* program, int reason) {
    // Should standard error fail as well, nothing is left to report that to.
    if (reason != 0) {
        static_cast<void>(
            std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason)));
    } else {
        static_cast<void>(std::fprintf(stderr, "%s: write error\n", program));
    }
}

bool flush_standard_output(const char* program) {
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
