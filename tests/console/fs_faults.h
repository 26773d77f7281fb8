// Failures and stops of the file system calls, for the tests of the console: this test
// program defines those calls in place of the C library's, and a test sets what they do
// in a process of its own (in a child: what it sets stays there).
#pragma once

namespace fs_faults {

// A disk that fails to store what it was given: every fsync fails with this error while
// it is not 0.
extern int fsync_error;
// Extended attributes that cannot be given: every setting or removal of one fails with
// this error while it is not 0.
extern int xattr_error;

// A step of the replacing of a file at whose start the process is killed (SIGKILL): the
// sync of the new file, its naming, its rename over the old one, the sync of the folder.
enum class Kill { none, sync_file, name, rename, sync_folder };
extern Kill kill_at;

}  // namespace fs_faults
