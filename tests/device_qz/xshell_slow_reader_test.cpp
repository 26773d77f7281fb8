// A display reached through a local socket by a link that takes the program's requests
// only at its own rate: the program's writes block, for longer than the silence allowed,
// while the link drains them. Such a display is slow, not lost: the window shows its
// first picture and the shell goes on. Only what moves on the socket while the X library
// waits to write tells that the link lives, and the waits after such a write time the
// silence from it. On an X server of the test's own, through a
// relay of the test (a thread) on a Unix socket, without shared memory (the path of a
// distant display), so that the picture goes out as requests. Skipped where Xvfb is not
// installed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "own_server.h"
#include "platform/window/painter.h"
#include "platform/window/xshell.h"

namespace {

using Clock = std::chrono::steady_clock;
using qztest::OwnServer;
using torvanik::window::Painter;
using torvanik::window::XShell;

bool send_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = send(fd, p, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// Listens on the Unix socket of a free display number and passes one client's bytes to
// the server ":N": the server's at once, the client's read only as they are passed on,
// at `rate` bytes/s from the client's byte `from` on, for `bytes` bytes (fast otherwise).
class SlowReader {
 public:
  SlowReader(const std::string& server, double rate, std::size_t from, std::size_t bytes)
      : rate_(rate), from_(from), until_(from + bytes) {
    server_path_ = "/tmp/.X11-unix/X" + server.substr(1);
    for (int n = 700 + static_cast<int>(getpid() % 200), tries = 0; tries < 200; ++tries, ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(path.c_str(), F_OK) == 0 ||
          access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
        continue;
      const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_un a = address(path);
      if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && listen(s, 4) == 0) {
        listen_ = s;
        path_ = path;
        display_ = ":" + std::to_string(n);
        break;
      }
      close(s);
    }
    if (listen_ >= 0) thread_ = std::thread([this] { serve(); });
  }
  ~SlowReader() {
    shutdown(listen_, SHUT_RDWR);
    for (int fd : {client_.load(), upstream_.load()})
      if (fd >= 0) shutdown(fd, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (!path_.empty()) unlink(path_.c_str());
    for (int fd : {listen_, client_.load(), upstream_.load()})
      if (fd >= 0) close(fd);
  }
  const std::string& display() const { return display_; }
  std::size_t passed() const { return passed_; }

 private:
  static sockaddr_un address(const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    return a;
  }
  void serve() {
    const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    client_ = c;
    const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = address(server_path_);
    if (connect(u, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
    upstream_ = u;
    std::thread down([c, u] {
      std::vector<char> buf(65536);
      for (;;) {
        const ssize_t k = recv(u, buf.data(), buf.size(), 0);
        if (k <= 0 || !send_all(c, buf.data(), static_cast<std::size_t>(k))) break;
      }
      shutdown(c, SHUT_RDWR);
    });
    // A twentieth of a second's bytes at a time while the link is slow.
    std::vector<char> buf(65536);
    const std::size_t slice = std::max<std::size_t>(64, static_cast<std::size_t>(rate_ / 20));
    auto free_at = Clock::now();
    for (;;) {
      std::size_t n = buf.size();
      const bool slow = passed_ >= from_ && passed_ < until_;
      if (slow) {
        n = std::min(slice, until_ - passed_);
        std::this_thread::sleep_until(free_at);
      } else if (passed_ < from_) {
        n = std::min(n, from_ - passed_);
      }
      const ssize_t k = recv(c, buf.data(), n, 0);
      if (k <= 0 || !send_all(u, buf.data(), static_cast<std::size_t>(k))) break;
      passed_ += static_cast<std::size_t>(k);
      if (slow)
        free_at = std::max(Clock::now(), free_at) +
                  std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(static_cast<double>(k) / rate_));
    }
    shutdown(u, SHUT_RDWR);
    down.join();
  }
  double rate_;
  std::size_t from_, until_;
  std::string server_path_, path_, display_;
  int listen_ = -1;
  std::atomic<int> client_{-1}, upstream_{-1};
  std::atomic<std::size_t> passed_{0};
  std::thread thread_;
};

TEST(ShellSlowReader, WritesBlockedLongerThanTheSilenceWhileTheLinkDrainsThem) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  // After its first 300,000 bytes, the link takes 2,000 bytes/s for 36,000 bytes (18 s):
  // a write of the largest batches waits more than the 10 s of silence allowed while the
  // link drains it, and the socket's own count of bytes on their way stays still while
  // a whole write is not read. Only the bytes that the relay has not read yet, asked of
  // the kernel, tell that the link lives.
  SlowReader link(std::getenv("DISPLAY"), 2000.0, 300000, 36000);
  ASSERT_FALSE(link.display().empty()) << "no free display number for the relay";
  setenv("DISPLAY", link.display().c_str(), 1);
  XShell::offer_shared_memory(false);
  constexpr int kW = 600, kH = 400;
  Painter painter(kW, kH);
  ASSERT_TRUE(painter.ok());
  // Stripes of a pixel: every tile goes out as pixels (about 960,000 bytes).
  for (int x = 0; x < kW; ++x) {
    painter.set_fill_rgb((x % 7) / 7.0, (x % 5) / 5.0, (x % 3) / 3.0, 1);
    painter.fill_rect(x, 0, 1, kH);
  }
  XShell shell;
  std::string why;
  const auto t0 = Clock::now();
  ASSERT_TRUE(shell.connect(why)) << why;
  const bool made = shell.create({40, 30, 40 + kH, 30 + kW}, "slow reader", painter, why);
  const double took = std::chrono::duration<double>(Clock::now() - t0).count();
  XShell::offer_shared_memory(true);
  EXPECT_TRUE(made) << why << " after " << took << " s, " << link.passed() << " bytes passed";
  EXPECT_FALSE(shell.lost());
  EXPECT_GE(link.passed(), 460000u) << "the picture did not pass the slow stretch";
  EXPECT_GT(took, 15.0) << "the link was not slow for longer than the silence allowed";
  shell.dispose();
}

}  // namespace
