#include "fs_faults.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fs_faults {

int fsync_error = 0;
int xattr_error = 0;
Kill kill_at = Kill::none;

}  // namespace fs_faults

namespace {

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void kill_at(fs_faults::Kill step) {
  if (fs_faults::kill_at == step) ::raise(SIGKILL);
}

// True (errno set) when the call must fail with `error`, or is not to be had.
template <typename F>
bool fails(int error, F f) {
  if (error == 0 && f) return false;
  errno = error != 0 ? error : ENOSYS;
  return true;
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto sync = real<int (*)(int)>("fsync");
  struct stat st {};
  if (fstat(fd, &st) == 0)
    kill_at(S_ISDIR(st.st_mode) ? fs_faults::Kill::sync_folder : fs_faults::Kill::sync_file);
  if (fails(fs_faults::fsync_error, sync)) return -1;
  return sync(fd);
}

extern "C" int linkat(int fromdir, const char* from, int todir, const char* to,
                      int flags) noexcept {
  static const auto link = real<int (*)(int, const char*, int, const char*, int)>("linkat");
  kill_at(fs_faults::Kill::name);
  if (fails(0, link)) return -1;
  return link(fromdir, from, todir, to, flags);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto move = real<int (*)(const char*, const char*)>("rename");
  kill_at(fs_faults::Kill::rename);
  if (fails(0, move)) return -1;
  return move(from, to);
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size,
                         int flags) noexcept {
  static const auto set = real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
  if (fails(fs_faults::xattr_error, set)) return -1;
  return set(fd, name, value, size, flags);
}

extern "C" int fremovexattr(int fd, const char* name) noexcept {
  static const auto remove = real<int (*)(int, const char*)>("fremovexattr");
  if (fails(fs_faults::xattr_error, remove)) return -1;
  return remove(fd, name);
}
