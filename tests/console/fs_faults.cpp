/*
 * Replaces C library file, process and pipe calls in the test program with wrappers that read the
 * shared fs_faults settings. Each wrapper finds the next definition with dlsym(RTLD_NEXT), then
 * fails it with a set errno, reports success without doing it, or changes the file system around
 * it before passing the call on. At chosen steps in fsync, linkat and rename, kill_at can signal
 * this process or another one. The settings are plain globals with no locking. A test sets them
 * before making the calls.
 */
#include "fs_faults.h"

#include "eventually.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace fs_faults {

int fsync_error = 0;
int xattr_error = 0;
bool xattr_dropped = false;
bool owner_dropped = false;
bool mode_dropped = false;
int link_error = 0;
int link_descriptor_error = 0;
const char* made_before_link = nullptr;
const char* fifo_before_open = nullptr;
const char* fifo_after_look = nullptr;
const char* renewed_after_look = nullptr;
int fd_link_error = 0;
int rename_error = 0;
int fork_error = 0;
int pipe_error = 0;
int pipe_write_error = 0;
int wait_error = 0;
bool wait_at_once = false;
int wait_interruptions = 0;
int pipe_read_interruptions = 0;
int tmpfile_error = 0;
int xattr_list_error = 0;
// -1 lets a test tell that no open has made a file yet.
int made_mode = -1;
Kill kill_at = Kill::none;
// The count goes down once at each matching step, and the step fires when it reaches zero. With 1,
// the first match passes and the second fires. After that the count is -1, so later matches never
// fire.
int kill_skip = 0;
pid_t kill_pid = 0;
int kill_signal = SIGKILL;

}  // namespace fs_faults

namespace {

template <typename F>
F real(const char* name) {
  // RTLD_NEXT skips these definitions and finds the library's own. A null result is turned into
  // ENOSYS by fails().
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// What /proc tells of a process: its state (R running, S asleep, ...), and whether the
// signal is pending there (sent, not yet taken). False where it cannot be read.
bool proc_state(pid_t pid, char& state) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "re");
  if (!f) return false;
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  // The last ')' is used because the command name in parentheses can itself hold ')' or spaces.
  // For "12 (a) b) S 1", the state read is 'S'.
  const char* after = read ? std::strrchr(line, ')') : nullptr;
  if (!after || after[1] != ' ' || after[2] == '\0') return false;
  state = after[2];
  return true;
}
bool signal_pending(pid_t pid, int sig, bool& pending) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "re");
  if (!f) return false;
  char line[256];
  int seen = 0;
  pending = false;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long mask = 0;
    // SigPnd holds the signals pending for the thread, and ShdPnd those for the whole process. A
    // signal's bit is sig-1, so SIGTERM (15) is bit 14, mask 0x4000.
    if (std::sscanf(line, "SigPnd: %llx", &mask) == 1 || std::sscanf(line, "ShdPnd: %llx", &mask) == 1) {
      ++seen;
      if (mask & (1ull << (sig - 1))) pending = true;
    }
  }
  std::fclose(f);
  // The result counts only if both lines were found.
  return seen == 2;
}

// Waits until `done` holds, a minute at most on the wall clock: 1 ms between two looks.
template <class F>
void eventually(F done) {
  testwait::eventually(done, std::chrono::minutes(1), [] { ::usleep(1000); });
}

void kill_at(fs_faults::Kill step) {
  // A step that does not match, or that is still counted off by kill_skip, returns with nothing
  // sent.
  if (fs_faults::kill_at != step || fs_faults::kill_skip-- != 0) return;
  const pid_t killed = fs_faults::kill_pid != 0 ? fs_faults::kill_pid : ::getpid();
  const int sig = fs_faults::kill_signal;
  if (killed == ::getpid() || sig == SIGKILL) {
    ::kill(killed, sig);
    // A killed parent is reparented once it is gone. The child spins until then, so it never goes
    // on while that parent still lives.
    if (killed != ::getpid()) {
      while (::getppid() == killed) ::sched_yield();
    }
    return;
  }
  // Another process, sent a signal that does not end it (or none): sent once it sleeps
  // (it waits for this child), and the call goes on once it has taken the signal. Where
  // /proc does not tell, a while after.
  char state = 0;
  bool pending = false;
  // Without /proc there is no way to tell sleep from delivery, so the signal is sent and followed
  // by a fixed pause of 100 ms.
  if (!proc_state(killed, state)) {
    ::kill(killed, sig);
    ::usleep(100000);
    return;
  }
  // The loop waits until the process is asleep or no longer readable.
  eventually([&] { return !proc_state(killed, state) || state == 'S'; });
  ::kill(killed, sig);
  if (sig != 0) {
    // The loop waits until the signal is no longer pending, which means it was taken. Signal 0
    // delivers nothing, so it is not waited for.
    eventually([&] { return !signal_pending(killed, sig, pending) || !pending; });
  }
}

// True (errno set) when the call must fail with `error`, or is not to be had.
template <typename F>
bool fails(int error, F f) {
  // A call to fails(0, f) only checks whether the real function was found.
  if (error == 0 && f) return false;
  errno = error != 0 ? error : ENOSYS;
  return true;
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto sync = real<int (*)(int)>("fsync");
  struct stat st {};
  // fstat chooses between the folder step and the file step. A descriptor that fstat cannot read
  // reaches no step.
  if (fstat(fd, &st) == 0)
    kill_at(S_ISDIR(st.st_mode) ? fs_faults::Kill::sync_folder : fs_faults::Kill::sync_file);
  if (fails(fs_faults::fsync_error, sync)) return -1;
  return sync(fd);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) noexcept {
  static const auto give = real<int (*)(int, uid_t, gid_t)>("fchown");
  if (fails(0, give)) return -1;
  // The real function is checked for first, so a missing one still fails even while the change is
  // dropped.
  if (fs_faults::owner_dropped) return 0;
  return give(fd, owner, group);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  static const auto change = real<int (*)(int, mode_t)>("fchmod");
  if (fails(0, change)) return -1;
  if (fs_faults::mode_dropped) return 0;
  return change(fd, mode);
}

extern "C" int linkat(int fromdir, const char* from, int todir, const char* to,
                      int flags) noexcept {
  static const auto link = real<int (*)(int, const char*, int, const char*, int)>("linkat");
  kill_at(fs_faults::Kill::name);
  // The name is used once and then forgotten. O_EXCL leaves any file already at that path
  // untouched.
  if (const char* made = fs_faults::made_before_link) {
    fs_faults::made_before_link = nullptr;
    const int fd = ::open(made, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
  // AT_EMPTY_PATH links the descriptor itself. Its own error is checked before the general
  // link_error.
  if ((flags & AT_EMPTY_PATH) && fails(fs_faults::link_descriptor_error, link)) return -1;
  if (fails(fs_faults::link_error, link)) return -1;
  return link(fromdir, from, todir, to, flags);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto move = real<int (*)(const char*, const char*)>("rename");
  kill_at(fs_faults::Kill::rename);
  if (fails(fs_faults::rename_error, move)) return -1;
  if (move(from, to) != 0) return -1;
  // The renamed step is reached only after a rename that succeeded.
  kill_at(fs_faults::Kill::renamed);
  return 0;
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size,
                         int flags) noexcept {
  static const auto set = real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
  if (fails(fs_faults::xattr_error, set)) return -1;
  // xattr_error takes precedence over xattr_dropped.
  if (fs_faults::xattr_dropped) return 0;
  return set(fd, name, value, size, flags);
}

extern "C" int fremovexattr(int fd, const char* name) noexcept {
  static const auto remove = real<int (*)(int, const char*)>("fremovexattr");
  if (fails(fs_faults::xattr_error, remove)) return -1;
  return remove(fd, name);
}

extern "C" pid_t fork() noexcept {
  static const auto make = real<pid_t (*)()>("fork");
  if (fails(fs_faults::fork_error, make)) return -1;
  return make();
}

extern "C" int pipe2(int fds[2], int flags) noexcept {
  static const auto make = real<int (*)(int*, int)>("pipe2");
  if (fails(fs_faults::pipe_error, make)) return -1;
  return make(fds, flags);
}

extern "C" ssize_t write(int fd, const void* buf, size_t size) {
  static const auto put = real<ssize_t (*)(int, const void*, size_t)>("write");
  struct stat st {};
  // fstat runs only while an error is set. Only writes to a FIFO can be failed.
  if (fs_faults::pipe_write_error != 0 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) &&
      fails(fs_faults::pipe_write_error, put))
    return -1;
  if (fails(0, put)) return -1;
  return put(fd, buf, size);
}

namespace {

// True (errno EINTR) while interruptions are left to the count given; one is taken.
bool interrupted(int& left) {
  // The count is used up by one per call. At zero or below, the call goes on as normal.
  if (left <= 0) return false;
  --left;
  errno = EINTR;
  return true;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buf, size_t size) {
  static const auto get = real<ssize_t (*)(int, void*, size_t)>("read");
  struct stat st {};
  if (fs_faults::pipe_read_interruptions > 0 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) &&
      interrupted(fs_faults::pipe_read_interruptions))
    return -1;
  if (fails(0, get)) return -1;
  return get(fd, buf, size);
}

extern "C" pid_t waitpid(pid_t pid, int* status, int options) {
  static const auto wait = real<pid_t (*)(pid_t, int*, int)>("waitpid");
  // The checks run in order: the missing function, then each interruption, then an immediate
  // failure that waits for nothing.
  if (fails(0, wait) || interrupted(fs_faults::wait_interruptions) ||
      (fs_faults::wait_at_once && fails(fs_faults::wait_error, wait)))
    return -1;
  const pid_t waited = wait(pid, status, options);
  // Otherwise the wait happens for real and reaps the child, and the result is then replaced with
  // wait_error. A wait that fails on its own keeps its own errno.
  if (waited < 0 || fs_faults::wait_error == 0) return waited;
  errno = fs_faults::wait_error;
  return -1;
}

// The openings: a file with no name refused; the permissions of a file made, as made.
extern "C" int open(const char* path, int flags, ...) {
  static const auto opening = real<int (*)(const char*, int, ...)>("open");
  // O_TMPFILE shares bits with O_DIRECTORY, so the whole mask must match.
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  const bool makes = unnamed || (flags & O_CREAT) != 0;
  mode_t mode = 0;
  if (makes) {
    va_list ap;
    va_start(ap, flags);
    // The mode argument is read only when the flags say one was passed.
    mode = static_cast<mode_t>(va_arg(ap, unsigned));
    va_end(ap);
  }
  if (unnamed && fails(fs_faults::tmpfile_error, opening)) return -1;
  if (fails(0, opening)) return -1;
  // 14 is the length of "/proc/self/fd/".
  if (fs_faults::fd_link_error != 0 && std::strncmp(path, "/proc/self/fd/", 14) == 0 &&
      fails(fs_faults::fd_link_error, opening))
    return -1;
  // A named pipe put in the file's place (the opening's errno kept).
  const auto swap = [path](const char*& fifo) {
    // The pointer is cleared after use, so each name is swapped at most once.
    if (!fifo || std::strcmp(path, fifo) != 0) return;
    const int e = errno;
    ::unlink(fifo);
    ::mkfifo(fifo, 0644);
    fifo = nullptr;
    errno = e;
  };
  // A new file put at the name (the opening's errno kept).
  const auto renew = [path] {
    const char* name = fs_faults::renewed_after_look;
    if (!name || std::strcmp(path, name) != 0) return;
    const int e = errno;
    ::unlink(name);
    const int fd = opening(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    errno = e;
  };
  // Before the opening to be written, or the look at the file that comes first (O_PATH).
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_PATH) != 0) swap(fs_faults::fifo_before_open);
  // The check comes before the opening, so made_mode records only files this open created. A file
  // made with O_TMPFILE has no name to check.
  const bool existed = !unnamed && ::access(path, F_OK) == 0;
  const int fd = opening(path, flags, mode);
  if ((flags & O_PATH) != 0) {
    swap(fs_faults::fifo_after_look);
    // renewed_after_look is never cleared, so every O_PATH look at that name is followed by a new
    // file.
    renew();
  }
  struct stat st {};
  if (fd >= 0 && makes && !existed && fstat(fd, &st) == 0)
    fs_faults::made_mode = static_cast<int>(st.st_mode & 07777);
  return fd;
}

// One body serves all three list calls. NAME gives the symbol to look up, and TARGET is a path or
// a descriptor.
#define FS_FAULTS_LIST(NAME, TARGET)                                                     \
  extern "C" ssize_t NAME(TARGET target, char* list, size_t size) noexcept {            \
    static const auto read = real<ssize_t (*)(TARGET, char*, size_t)>(#NAME);           \
    if (fails(fs_faults::xattr_list_error, read)) return -1;                            \
    return read(target, list, size);                                                    \
  }
FS_FAULTS_LIST(listxattr, const char*)
FS_FAULTS_LIST(llistxattr, const char*)
FS_FAULTS_LIST(flistxattr, int)
#undef FS_FAULTS_LIST
