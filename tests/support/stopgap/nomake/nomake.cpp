// Preloaded into a program under test (LD_PRELOAD): a machine that cannot make some files.
// Every opening for writing of a file whose base name matches one of the patterns of
// TORVANIK_NOMAKE (blank-separated, as the shell matches names: *, ?, [...]) fails with
// the error named by TORVANIK_NOMAKE_ERRNO (ENOSPC by default; also EDQUOT, EMFILE,
// ENFILE, EIO, ENOMEM, EACCES, EROFS). With ENOSPC and EDQUOT only a file that does not
// exist yet fails, as on a disk that has no room for one more file; the others fail any
// opening for writing. Openings for reading are left alone. TORVANIK_NOMAKE_FSYNC, set to
// one of the same names, makes every fsync and fdatasync fail with that error (a disk that
// fails to store what it was given); TORVANIK_NOMAKE_DIRSYNC does the same for the syncs of
// folders only (a disk that fails to store a rename; EINVAL, ENOTSUP: a file system that
// syncs no folder). TORVANIK_NOMAKE_RENAME, set to one of the names (also EPERM, EBUSY,
// EXDEV), makes every rename fail with that error (a sticky folder, where only a file's
// owner may replace it). A link made under a name that matches (linkat: a file with no
// name given one) fails as the making of that file does. TORVANIK_NOMAKE_TMPFILE, set to
// one of the names (also EISDIR, EOPNOTSUPP), makes every opening of a file with no name
// (O_TMPFILE) fail with that error (EOPNOTSUPP: a file system that makes none; EACCES,
// ENOSPC: a folder that takes no new file, or has no room for one).
// TORVANIK_NOMAKE_XATTR, set to one of the names, makes every setting or removal of an
// extended attribute fail with that error (an attribute that cannot be given).
// TORVANIK_NOMAKE_ORDER puts the steps of the pair that a child makes (its naming beside,
// linkat, and its rename) and the end of the process that waits for it in an order of the
// test's choosing, each step waiting for the event before it (a minute at most), for the
// Nth child that the process makes (TORVANIK_NOMAKE_ORDER_AT, 1 by default):
//   ended-named   the child names only once its parent has ended (reparented);
//   named-ended   the parent's wait for that child (waitpid) begins only once the child has
//                 named the file (the child tells so by making the file named
//                 TORVANIK_NOMAKE_MARK followed by a dot and its process number), and
//                 the child renames only once its parent has ended.
// The parent is ended by another hand (strace at the entry of its wait). A child whose
// wait for that end was met makes the mark followed by ".orphan" before its step: a tracer
// may report the child's step before the parent's end, the mark tells the true order.
//
// The calls that open are covered: open, openat, creat, fopen and their 64-bit and
// checked forms (a file opened through the link of a descriptor in /proc by its own name); the calls that rename: rename, renameat, renameat2; linkat; the calls
// that set or remove extended attributes; fork and waitpid for the order of a child's
// steps. The standard headers that declare them are left out on purpose (some define them
// inline). What a child forked from threads runs here calls only what such a child may.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

struct _IO_FILE;

namespace {

constexpr int kAccMode = 03, kCreat = 0100;

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int errno_named(const char* e) {
  struct Name {
    const char* name;
    int value;
  };
  static const Name names[] = {{"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EMFILE", EMFILE},
                               {"ENFILE", ENFILE}, {"EIO", EIO},       {"ENOMEM", ENOMEM},
                               {"EACCES", EACCES}, {"EROFS", EROFS},   {"EPERM", EPERM},
                               {"EBUSY", EBUSY},   {"EXDEV", EXDEV},   {"EINVAL", EINVAL},
                               {"ENOTSUP", ENOTSUP}, {"EOPNOTSUPP", EOPNOTSUPP},
                               {"EISDIR", EISDIR}};
  if (e)
    for (const Name& n : names)
      if (std::strcmp(e, n.name) == 0) return n.value;
  return ENOSPC;
}

int chosen_errno() { return errno_named(std::getenv("TORVANIK_NOMAKE_ERRNO")); }

// True (errno set) when the environment variable names an error to give.
bool refused_by(const char* variable) {
  const char* e = std::getenv(variable);
  if (!e || !*e) return false;
  errno = errno_named(e);
  return true;
}

// True (errno set) when a sync of fd must fail.
bool sync_refused(int fd) {
  struct stat st {};
  if (refused_by("TORVANIK_NOMAKE_FSYNC")) return true;
  const int saved = errno;
  const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  errno = saved;
  return folder && refused_by("TORVANIK_NOMAKE_DIRSYNC");
}

// The name matched: the path; for the link of a descriptor in /proc (through which a
// file looked at first is opened), the name of the file it leads to.
bool matches(const char* path) {
  const char* list = std::getenv("TORVANIK_NOMAKE");
  if (!list || !path) return false;
  char linked[4096];
  if (std::strncmp(path, "/proc/self/fd/", 14) == 0) {
    const int saved = errno;
    const ssize_t n = readlink(path, linked, sizeof linked - 1);
    errno = saved;
    if (n > 0) {
      linked[n] = '\0';
      path = linked;
    }
  }
  const char* base = std::strrchr(path, '/');
  base = base ? base + 1 : path;
  char pattern[256];
  for (const char* p = list; *p;) {
    while (*p == ' ') ++p;
    std::size_t n = 0;
    while (p[n] && p[n] != ' ') ++n;
    if (n > 0 && n < sizeof pattern) {
      std::memcpy(pattern, p, n);
      pattern[n] = '\0';
      if (fnmatch(pattern, base, 0) == 0) return true;
    }
    p += n;
  }
  return false;
}

// True (errno set) when this opening for writing must fail.
bool refused(int dirfd, const char* path, bool write) {
  if (!write || !matches(path)) return false;
  const int e = chosen_errno();
  if (e == ENOSPC || e == EDQUOT) {
    if (faccessat(dirfd, path, F_OK, 0) == 0) return false;  // exists: no new inode needed
  }
  errno = e;
  return true;
}

bool writes(int flags) { return (flags & kAccMode) != 0 || (flags & kCreat) != 0; }
// O_TMPFILE (its own bit, with O_DIRECTORY), as on the common architectures of Linux.
constexpr int kTmpFile = 020000000;
// True (errno set) when this opening must fail: a file with no name refused, or a making
// refused.
bool refused_open(int dirfd, const char* path, int flags) {
  if ((flags & kTmpFile) && refused_by("TORVANIK_NOMAKE_TMPFILE")) return true;
  return refused(dirfd, path, writes(flags));
}
bool writes(const char* mode) { return mode && std::strpbrk(mode, "wa+") != nullptr; }
constexpr int kAtCwd = -100;

// The order of a child's steps (TORVANIK_NOMAKE_ORDER): the children made so far (a child
// inherits the count, its own number among them), whether this process is such a child,
// the process that made it (noted before the fork: it may have ended before the child
// runs), and the process number of the last child made.
int g_children = 0;
bool g_is_child = false;
pid_t g_parent = 0;
pid_t g_last_child = 0;
enum class Order { none, ended_named, named_ended };
Order order() {
  const char* o = std::getenv("TORVANIK_NOMAKE_ORDER");
  if (!o) return Order::none;
  if (std::strcmp(o, "ended-named") == 0) return Order::ended_named;
  if (std::strcmp(o, "named-ended") == 0) return Order::named_ended;
  return Order::none;
}
// This process (a child) or its last child is the one whose steps are ordered.
bool ordered_child() {
  const char* at = std::getenv("TORVANIK_NOMAKE_ORDER_AT");
  const int n = at && *at ? std::atoi(at) : 1;
  return g_children == n;
}
// Waits, a minute at most on the system's clock, until `done()` holds; 1 ms between looks.
template <class F>
void wait_until(F done) {
  timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const timespec pause{0, 1000000};
  while (!done()) {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - start.tv_sec >= 60) return;
    nanosleep(&pause, nullptr);
  }
}
// The name of a mark of child `pid`: TORVANIK_NOMAKE_MARK, a dot, the number, then
// `suffix` (no allocation: a child of threads may call this).
bool mark_name(pid_t pid, const char* suffix, char* out, std::size_t size) {
  const char* base = std::getenv("TORVANIK_NOMAKE_MARK");
  if (!base) return false;
  const std::size_t n = std::strlen(base);
  const std::size_t m = std::strlen(suffix);
  char digits[24];
  std::size_t k = 0;
  for (unsigned long v = static_cast<unsigned long>(pid); k == 0 || v > 0; v /= 10) digits[k++] = static_cast<char>('0' + v % 10);
  if (n + 1 + k + m + 1 > size) return false;
  std::memcpy(out, base, n);
  out[n] = '.';
  for (std::size_t i = 0; i < k; ++i) out[n + 1 + i] = digits[k - 1 - i];
  std::memcpy(out + n + 1 + k, suffix, m + 1);
  return true;
}
// Makes this process's mark with `suffix` (errno kept).
void make_mark(const char* suffix) {
  char mark[4096];
  if (!mark_name(getpid(), suffix, mark, sizeof mark)) return;
  const int saved = errno;
  const int fd = ::openat(kAtCwd, mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
  errno = saved;
}
// In a child: waits until its parent has ended (the child is given another parent once
// every thread of its parent has ended), and then tells so by its mark ".orphan": the
// step that follows came after that end, whatever order a tracer reports the two in.
void wait_parent_ended() {
  wait_until([] { return getppid() != g_parent; });
  if (getppid() != g_parent) make_mark(".orphan");
}
// A child of the order: before its naming, and after it (the mark made).
void before_naming() {
  if (g_is_child && ordered_child() && order() == Order::ended_named) wait_parent_ended();
}
void after_naming() {
  if (g_is_child && ordered_child() && order() == Order::named_ended) make_mark("");
}
void before_rename() {
  if (g_is_child && ordered_child() && order() == Order::named_ended) wait_parent_ended();
}

}  // namespace

extern "C" {

#define TORVANIK_OPEN(NAME)                                                   \
  int NAME(const char* path, int flags, ...) {                                \
    static const auto real = next<int (*)(const char*, int, ...)>(#NAME);     \
    va_list ap;                                                               \
    va_start(ap, flags);                                                      \
    const unsigned mode = va_arg(ap, unsigned);                               \
    va_end(ap);                                                               \
    if (refused_open(kAtCwd, path, flags)) return -1;                         \
    return real(path, flags, mode);                                           \
  }
TORVANIK_OPEN(open)
TORVANIK_OPEN(open64)
#undef TORVANIK_OPEN

#define TORVANIK_OPENAT(NAME)                                                    \
  int NAME(int dirfd, const char* path, int flags, ...) {                        \
    static const auto real = next<int (*)(int, const char*, int, ...)>(#NAME);   \
    va_list ap;                                                                  \
    va_start(ap, flags);                                                         \
    const unsigned mode = va_arg(ap, unsigned);                                  \
    va_end(ap);                                                                  \
    if (refused_open(dirfd, path, flags)) return -1;                             \
    return real(dirfd, path, flags, mode);                                       \
  }
TORVANIK_OPENAT(openat)
TORVANIK_OPENAT(openat64)
#undef TORVANIK_OPENAT

int __open_2(const char* path, int flags) {
  static const auto real = next<int (*)(const char*, int)>("__open_2");
  if (refused_open(kAtCwd, path, flags)) return -1;
  return real(path, flags);
}
int __open64_2(const char* path, int flags) {
  static const auto real = next<int (*)(const char*, int)>("__open64_2");
  if (refused_open(kAtCwd, path, flags)) return -1;
  return real(path, flags);
}

int creat(const char* path, unsigned mode) {
  static const auto real = next<int (*)(const char*, unsigned)>("creat");
  if (refused(kAtCwd, path, true)) return -1;
  return real(path, mode);
}

int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  if (sync_refused(fd)) return -1;
  return real(fd);
}
int fdatasync(int fd) {
  static const auto real = next<int (*)(int)>("fdatasync");
  if (sync_refused(fd)) return -1;
  return real(fd);
}

int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  if (refused_by("TORVANIK_NOMAKE_RENAME")) return -1;
  before_rename();
  return real(from, to);
}
int renameat(int fromdir, const char* from, int todir, const char* to) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  if (refused_by("TORVANIK_NOMAKE_RENAME")) return -1;
  before_rename();
  return real(fromdir, from, todir, to);
}
int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
  static const auto real =
      next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (refused_by("TORVANIK_NOMAKE_RENAME")) return -1;
  before_rename();
  return real(fromdir, from, todir, to, flags);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (refused(todir, to, true)) return -1;
  before_naming();
  const int r = real(fromdir, from, todir, to, flags);
  if (r == 0) after_naming();
  return r;
}

pid_t fork() {
  static const auto real = next<pid_t (*)()>("fork");
  ++g_children;
  g_parent = getpid();
  const pid_t pid = real();
  if (pid == 0) g_is_child = true;
  if (pid > 0) g_last_child = pid;
  return pid;
}
// The wait for the child whose steps are ordered named-ended begins once it has named.
pid_t waitpid(pid_t pid, int* status, int options) {
  static const auto real = next<pid_t (*)(pid_t, int*, int)>("waitpid");
  char mark[4096];
  if (!g_is_child && order() == Order::named_ended && ordered_child() && pid == g_last_child &&
      mark_name(pid, "", mark, sizeof mark)) {
    struct stat st {};
    wait_until([&mark, &st] { return ::stat(mark, &st) == 0; });
  }
  return real(pid, status, options);
}

#define TORVANIK_SETXATTR(NAME, TARGET)                                                   \
  int NAME(TARGET target, const char* name, const void* value, unsigned long size,        \
           int flags) {                                                                   \
    static const auto real =                                                              \
        next<int (*)(TARGET, const char*, const void*, unsigned long, int)>(#NAME);       \
    if (refused_by("TORVANIK_NOMAKE_XATTR")) return -1;                                   \
    return real(target, name, value, size, flags);                                        \
  }
TORVANIK_SETXATTR(setxattr, const char*)
TORVANIK_SETXATTR(lsetxattr, const char*)
TORVANIK_SETXATTR(fsetxattr, int)
#undef TORVANIK_SETXATTR

#define TORVANIK_REMOVEXATTR(NAME, TARGET)                                    \
  int NAME(TARGET target, const char* name) {                                 \
    static const auto real = next<int (*)(TARGET, const char*)>(#NAME);       \
    if (refused_by("TORVANIK_NOMAKE_XATTR")) return -1;                       \
    return real(target, name);                                                \
  }
TORVANIK_REMOVEXATTR(removexattr, const char*)
TORVANIK_REMOVEXATTR(lremovexattr, const char*)
TORVANIK_REMOVEXATTR(fremovexattr, int)
#undef TORVANIK_REMOVEXATTR

_IO_FILE* fopen(const char* path, const char* mode) {
  static const auto real = next<_IO_FILE* (*)(const char*, const char*)>("fopen");
  if (refused(kAtCwd, path, writes(mode))) return nullptr;
  return real(path, mode);
}
_IO_FILE* fopen64(const char* path, const char* mode) {
  static const auto real = next<_IO_FILE* (*)(const char*, const char*)>("fopen64");
  if (refused(kAtCwd, path, writes(mode))) return nullptr;
  return real(path, mode);
}

}  // extern "C"
