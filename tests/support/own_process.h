// A process of the test's own, whose changes stay in it, and the taking away of its /proc:
// what the tests of the console's files and those of the window's opening share.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace files_test {

// Runs f in a process of its own (what it changes of the process stays there): its
// return value is the child's exit status (128 + the signal that killed it).
template <typename F>
int in_child(F f) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int code = f();
    std::fflush(nullptr);
    ::_exit(code);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// Writes a line to a file of /proc; false when it could not.
inline bool proc_write(const char* file, const std::string& line) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  const bool done = fd >= 0 && ::write(fd, line.data(), line.size()) ==
                                   static_cast<ssize_t>(line.size());
  if (fd >= 0) ::close(fd);
  return done;
}

// In a child: a mount namespace of its own whose mounts go nowhere else; one who is not
// root is root in a user namespace of his own first, where the machine allows it (the
// same user outside, so that his files stay his).
inline bool own_mounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        !proc_write("/proc/self/setgroups", "deny") ||
        !proc_write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !proc_write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// In a child: the process sees no /proc from now on (an empty file system mounted on it, in
// a mount namespace of its own). False where it cannot.
inline bool without_proc() {
  return own_mounts() &&
         ::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

}  // namespace files_test
