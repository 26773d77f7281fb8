// Failures and stops of the file system calls, for the tests of the console: this test
// program defines those calls in place of the C library's, and a test sets what they do
// in a process of its own (in a child: what it sets stays there).
#pragma once
#include <sys/types.h>

namespace fs_faults {

// A disk that fails to store what it was given: every fsync fails with this error while
// it is not 0.
extern int fsync_error;
// Extended attributes that cannot be given: every setting or removal of one fails with
// this error while it is not 0; with xattr_dropped, every setting says it was done and
// does nothing (a file system that drops them).
extern int xattr_error;
extern bool xattr_dropped;
// Every change of owner (fchown), or of permissions (fchmod), says it was done and does
// nothing while this is set.
extern bool owner_dropped;
extern bool mode_dropped;
// Every link (linkat) fails with this error while it is not 0; link_descriptor_error
// fails only those that link a descriptor itself (AT_EMPTY_PATH: ENOENT, as for a user
// without the privilege on a kernel before 6.10).
extern int link_error;
extern int link_descriptor_error;
// Another program makes this file (empty) just before the next link.
extern const char* made_before_link;
// Another program puts a named pipe in place of this file just before the next opening
// of it to be written, or the look at it that comes before such an opening (O_PATH: that
// opens nothing); the name is forgotten then.
extern const char* fifo_before_open;
// The same just after the next look at this file (O_PATH), before it is opened.
extern const char* fifo_after_look;
// Another program puts a new file (empty, regular) at this name just after every look at
// it (O_PATH): the file looked at is never the one then at the name.
extern const char* renewed_after_look;
// Every opening of a descriptor's link in /proc (/proc/self/fd/N) fails with this error
// while it is not 0 (EMFILE, ENFILE: the look took the last descriptor free).
extern int fd_link_error;
// Every rename fails with this error while it is not 0.
extern int rename_error;
// Every fork fails with this error while it is not 0 (EAGAIN: a process limit); every
// pipe made (pipe2) likewise (EMFILE: no descriptor left).
extern int fork_error;
extern int pipe_error;
// Every write to a pipe fails with this error while it is not 0 (a child that cannot tell
// what it did).
extern int pipe_write_error;
// Every wait for a child (waitpid) waits, then fails with this error while it is not 0
// (ECHILD: as if another had reaped the child); with wait_at_once, it fails at once, the
// child still at work.
extern int wait_error;
extern bool wait_at_once;
// That many waits for a child, and that many reads from a pipe, fail at once with EINTR
// before any goes on, as where a signal comes to a handler while they wait.
extern int wait_interruptions;
extern int pipe_read_interruptions;
// Every opening of a file with no name (O_TMPFILE) fails with this error while it is not 0
// (EOPNOTSUPP: a file system that makes none).
extern int tmpfile_error;
// Every list of extended attributes (listxattr, flistxattr, llistxattr) fails with this
// error while it is not 0 (ENOTSUP: a file system that keeps none).
extern int xattr_list_error;
// The permissions of the last file that an opening made (O_CREAT of a file that did not
// exist, or O_TMPFILE), as they were at its making; -1 before any.
extern int made_mode;

// A step of the replacing of a file at whose start the process is killed (SIGKILL): the
// sync of a file (the new one, or the old one written over), the naming of the new file,
// its rename over the old one, the end of that rename, the sync of the folder; kill_skip
// of those steps are let pass first. The process killed is the one that makes the call, or
// kill_pid where it is not 0: the process that saves, where the step is made by a child of
// it, which goes on only once its parent is gone. kill_signal, where it is not SIGKILL, is
// sent in its place: to another process once it sleeps (it waits for the child), the call
// going on once that process has taken it (signal 0: at once).
enum class Kill { none, sync_file, name, rename, renamed, sync_folder };
extern Kill kill_at;
extern int kill_skip;
extern pid_t kill_pid;
extern int kill_signal;

}  // namespace fs_faults
