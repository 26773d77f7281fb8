// Helpers of the tests of files written through the unit table (replaced whole, lent):
// processes of their own (own_process.h), the names in a folder, the user that owns
// nothing here.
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
#include "own_process.h"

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
