// Forced stops that come from outside the dialogue: a stop signal (SIGINT, SIGTERM,
// SIGHUP) and a console that can no longer be written. What happened is only noted where
// it happens; the run ends at the next read of a line, as a forced stop: an open plot is
// completed and closed without waiting, and the exit status tells why.
#pragma once

namespace torvanik {

// Start-up, before anything is opened: standard input, output and error that are closed
// are opened on /dev/null (so that no file takes their descriptor); SIGPIPE is ignored
// (a console write that fails is then seen as such); SIGXFSZ is ignored (a file that
// grows past the size limit is then not written whole, and reported); SIGINT, SIGTERM and
// SIGHUP note the stop and interrupt a waiting read (a signal ignored by whoever started
// the run stays ignored).
void guard_run_start();

// The stop signal received, 0 while none (any thread may ask).
int stop_signal();

// Returns once the descriptor can be read, is at its end or is broken, or a stop signal
// was noted, before the call or during it: none can slip in between the look at the
// noted stop and the wait. The stop signals are let in during the wait, also where the
// caller holds them back.
void wait_input_or_stop(int fd);

// A console write failed (EPIPE, ENOSPC, EIO...): nothing more is written to the console
// and the run ends at the next read, with exit status 1. Called right after the write
// that failed: errno is still its error number, kept for the end of the run.
void note_console_lost();
bool console_lost();
// The system's error number of the console write that failed first (0 when none did).
int console_error();
// The end of the run: what waits for standard output is sent (a failure there counts as
// a lost console), and when the console was lost one line on standard error names
// standard output and the reason, once. True when the console was lost.
bool report_console_lost();

// Throws the forced stop that is pending: RunStop{128 + signal} for a stop signal,
// RunStop{1} for a lost console; returns when none is pending.
void forced_stop_point();

// Tests: as if no signal had come and the console were there.
void forced_stop_reset();

}  // namespace torvanik
