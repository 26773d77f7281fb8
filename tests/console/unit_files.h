// Helpers of the tests of files written through the unit table (replaced whole, lent):
// processes of their own, the names in a folder, the user that owns nothing here.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/units.h"

namespace files_test {

// The names in a folder, sorted.
inline std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

// From now on no file of this process can grow (its writes fail with EFBIG).
inline void no_file_size() {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  r.rlim_cur = 0;
  r.rlim_max = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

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

// Replaces the file named with `text` (one line); true when the closing found it whole.
inline bool replace_with(const std::string& path, const std::string& text) {
  if (!torvanik::unit_open(50, path, torvanik::UnitMode::replace)) return false;
  torvanik::wline(50, text);
  return torvanik::unit_close(50);
}

inline struct stat stat_of(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// The user that owns nothing here.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// In a child: root goes on as nobody (root writes any file and makes files in any
// folder); another user stays himself. False when root could not.
inline bool as_one_who_is_not_root() {
  return ::geteuid() != 0 || (::setresgid(kNogroup, kNogroup, kNogroup) == 0 &&
                              ::setgroups(0, nullptr) == 0 &&
                              ::setresuid(kNobody, kNobody, kNobody) == 0);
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

// A socket bound at `path` (its descriptor closed: the file stays); false when it could not
// be made.
inline bool bound_socket(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

}  // namespace files_test
