// The count of the descriptors a process holds, on which the tests' checks that nothing is
// left open rest: with /proc and without, a descriptor left open is found, whatever its
// number, and one closed again is gone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "file_peers.h"
#include "own_process.h"

namespace {

using files_test::in_child;
using files_test::open_descriptors;

// The highest number that a descriptor of this process may take.
int highest_number() {
  rlimit r{};
  ::getrlimit(RLIMIT_NOFILE, &r);
  return static_cast<int>(std::min<rlim_t>(r.rlim_cur, 1 << 16)) - 1;
}

// A file opened at number `n` or the lowest free above it (the test's own standard input
// may be closed).
int open_at(int n) {
  const int fd = ::open("/dev/null", O_RDONLY);
  if (fd < 0) return -1;
  const int moved = ::fcntl(fd, F_DUPFD, n);
  ::close(fd);
  return moved;
}

}  // namespace

// A descriptor left open between two counts (a file at the lowest number free, a socket,
// one moved far above the others, the highest number the process may have) makes the
// counts differ, and the descriptor is among those counted; closed again, the count is as
// before. In a process of its own, with /proc and without (skipped where /proc cannot be
// taken away).
TEST(OpenDescriptors, ADescriptorLeftOpenIsCountedWithProcAndWithout) {
  struct Case {
    const char* what;
    std::function<int()> leak;  // the descriptor left open
  } cases[] = {
      {"a file at the lowest number free", [] { return ::open("/dev/null", O_RDONLY); }},
      {"a socket", [] { return ::socket(AF_UNIX, SOCK_STREAM, 0); }},
      {"a file at number 1000", [] { return open_at(1000); }},
      {"a file at the highest number", [] { return open_at(highest_number()); }},
  };
  constexpr int kNoOwnMounts = 77;
  for (const bool proc : {true, false}) {
    for (const Case& c : cases) {
      const std::string what = std::string(proc ? "with /proc, " : "without /proc, ") + c.what;
      const int code = in_child([&] {
        if (!proc && !files_test::without_proc()) return kNoOwnMounts;
        const std::vector<int> before = open_descriptors();
        const int fd = c.leak();
        if (fd < 0) return 2;
        const std::vector<int> left = open_descriptors();
        if (left == before) return 3;  // the descriptor left open was not seen
        if (std::find(left.begin(), left.end(), fd) == left.end()) return 4;
        ::close(fd);
        return open_descriptors() == before ? 0 : 5;
      });
      if (code == kNoOwnMounts) {
        std::printf("%s: skipped, no mount namespace of the test's own\n", what.c_str());
        continue;
      }
      EXPECT_EQ(code, 0) << what;
    }
  }
}
