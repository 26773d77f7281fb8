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
//
// The calls that open are covered: open, openat, creat, fopen and their 64-bit and
// checked forms (a file opened through the link of a descriptor in /proc by its own name); the calls that rename: rename, renameat, renameat2; linkat; the calls
// that set or remove extended attributes. The standard headers that declare them are left
// out on purpose (some define them inline).
#include <dlfcn.h>
#include <errno.h>
#include <fnmatch.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/types.h>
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
  return real(from, to);
}
int renameat(int fromdir, const char* from, int todir, const char* to) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  if (refused_by("TORVANIK_NOMAKE_RENAME")) return -1;
  return real(fromdir, from, todir, to);
}
int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags) {
  static const auto real =
      next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (refused_by("TORVANIK_NOMAKE_RENAME")) return -1;
  return real(fromdir, from, todir, to, flags);
}

int linkat(int fromdir, const char* from, int todir, const char* to, int flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (refused(todir, to, true)) return -1;
  return real(fromdir, from, todir, to, flags);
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
