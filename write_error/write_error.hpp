// How the project's programs report a failed write to standard output, as the
// command-line tools of a Unix system do: on standard error, with the program's name
// and the system's reason, and with an exit status that says it failed.
#ifndef PSEUDO_RANDOM_WRITE_ERROR_HPP
#define PSEUDO_RANDOM_WRITE_ERROR_HPP

// Writes "PROGRAM: write error: REASON" to standard error, REASON being the system's
// text for the error number `reason`, or "PROGRAM: write error" when `reason` is 0.
void report_write_error(const char* program, int reason);

// Flushes standard output. Returns true when every write to it succeeded; otherwise
// reports the failure, with the system's reason where it is known, and returns false.
bool flush_standard_output(const char* program);

#endif
