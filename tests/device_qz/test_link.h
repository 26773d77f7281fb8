// A link of the test's own between one client and an X server ":N" of the test, on the
// Unix socket of a free display number (DISPLAY then names the link): the window layer's
// tests of slow links run the shell through it, without shared memory (the path of a
// distant display), so that the pictures go out as requests.
//
// Towards the server it either reads the client's bytes only as it passes them on (a
// link with a small buffer: the client's writes block while a stretch is slow), or with
// `buffered` reads all at once and passes them on at a rate, a part at a time (a link
// with a deep buffer, as a relay or ssh: the client's writes never block, and a part
// passes at once after the link was idle). Towards the client it passes all at once,
// unless its next answers are held back (`delay_down`) or passed one byte at a time
// (`trickle_down`).
#pragma once
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "display_socket.h"

namespace qztest {

class TestLink {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TestLink(const std::string& server) {
    server_path_ = "/tmp/.X11-unix/X" + server.substr(1);
    const DisplaySocket d = DisplaySocket::listen_from(700 + static_cast<int>(getpid() % 200), 200);
    listen_ = d.fd;
    path_ = d.path;
    display_ = d.display;
  }
  ~TestLink() {
    stopping_ = true;
    if (listen_ >= 0) shutdown(listen_, SHUT_RDWR);
    for (int fd : {client_.load(), upstream_.load()})
      if (fd >= 0) shutdown(fd, SHUT_RDWR);
    {
      std::lock_guard<std::mutex> g(m_);
      cv_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    if (!path_.empty()) unlink(path_.c_str());
    for (int fd : {listen_, client_.load(), upstream_.load()})
      if (fd >= 0) close(fd);
  }
  // Set before `start`: the client's bytes from its byte `from` on, for `bytes` bytes, are
  // read at `rate` bytes/s (a twentieth of a second's bytes at a time).
  void slow_up(std::size_t from, std::size_t bytes, double rate) {
    std::lock_guard<std::mutex> g(m_);
    slow_from_ = from;
    slow_until_ = from + bytes;
    rate_ = rate;
  }
  // The next `bytes` bytes of the client from now on are read at `rate` bytes/s.
  void slow_up_next(std::size_t bytes, double rate) { slow_up(passed_, bytes, rate); }
  // Set before `start`: all that the client sends is read at once and passed on at `rate`
  // bytes/s, `part` bytes at a time, each held back `latency` at least.
  void buffered(double rate, std::size_t part, std::chrono::milliseconds latency) {
    buffered_ = true;
    rate_ = rate;
    part_ = part;
    latency_ = latency;
  }
  // The server's next `bytes` bytes reach the client `ms` late.
  void delay_down(std::chrono::milliseconds ms, std::size_t bytes) {
    delay_ = ms;
    delay_left_ = bytes;
  }
  // The server's next `bytes` bytes reach the client one at a time, at `rate` bytes/s.
  void trickle_down(std::size_t bytes, double rate) {
    trickle_rate_ = rate;
    trickle_left_ = bytes;
  }
  void start() {
    if (listen_ >= 0) thread_ = std::thread([this] { serve(); });
  }
  const std::string& display() const { return display_; }
  // The client's bytes handed on to the server so far (counted as each part is handed on,
  // before the server can have answered it).
  std::size_t passed() const { return passed_; }

 private:
  static void wait_for(Clock::duration d) { std::this_thread::sleep_for(d); }
  static Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  }
  void serve() {
    const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    client_ = c;
    const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = unix_address(server_path_);
    if (connect(u, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
    upstream_ = u;
    std::thread down([this, c, u] { pass_down(u, c); });
    if (buffered_) {
      pass_up_buffered(c, u);
    } else {
      pass_up_paced(c, u);
    }
    shutdown(u, SHUT_RDWR);
    down.join();
  }
  void pass_down(int u, int c) {
    std::vector<char> buf(65536);
    for (;;) {
      const ssize_t k = recv(u, buf.data(), buf.size(), 0);
      if (k <= 0) break;
      const auto came = Clock::now();
      std::size_t i = 0;
      const auto n = static_cast<std::size_t>(k);
      while (i < n && trickle_left_ > 0) {
        wait_for(seconds(1.0 / trickle_rate_));
        if (!send_all(c, buf.data() + i, 1)) return;
        ++i;
        --trickle_left_;
      }
      if (delay_left_ > 0) {
        std::this_thread::sleep_until(came + delay_.load());
        delay_left_ -= std::min<std::size_t>(delay_left_, n - i);
      }
      if (i < n && !send_all(c, buf.data() + i, n - i)) break;
    }
    shutdown(c, SHUT_RDWR);
  }
  void pass_up_paced(int c, int u) {
    std::vector<char> buf(65536);
    auto free_at = Clock::now();
    for (;;) {
      // The settings of the moment that bytes came (a slow stretch may begin meanwhile).
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, -1) < 0 && errno != EINTR) break;
      std::size_t n = buf.size(), from, until;
      double rate;
      {
        std::lock_guard<std::mutex> g(m_);
        from = slow_from_;
        until = slow_until_;
        rate = rate_;
      }
      const bool slow = passed_ >= from && passed_ < until;
      if (slow) {
        n = std::min(std::max<std::size_t>(64, static_cast<std::size_t>(rate / 20)),
                     until - passed_);
        std::this_thread::sleep_until(free_at);
      } else if (passed_ < from) {
        n = std::min(n, from - passed_);
      }
      const ssize_t k = recv(c, buf.data(), n, 0);
      if (k <= 0) break;
      // Counted as they are handed on: the server may answer them before the send returns.
      passed_ += static_cast<std::size_t>(k);
      if (!send_all(u, buf.data(), static_cast<std::size_t>(k))) break;
      if (slow) free_at = std::max(Clock::now(), free_at) + seconds(static_cast<double>(k) / rate);
    }
  }
  void pass_up_buffered(int c, int u) {
    struct Chunk {
      Clock::time_point at;
      std::vector<char> bytes;  // empty: the end
    };
    std::deque<Chunk> q;
    std::thread reader([&] {
      std::vector<char> buf(65536);
      for (;;) {
        const ssize_t k = recv(c, buf.data(), buf.size(), 0);
        std::lock_guard<std::mutex> g(m_);
        if (k <= 0) {
          q.push_back({Clock::now(), {}});
          cv_.notify_all();
          return;
        }
        q.push_back({Clock::now(), std::vector<char>(buf.begin(), buf.begin() + k)});
        cv_.notify_all();
      }
    });
    auto free_at = Clock::now();
    for (;;) {
      Chunk ch;
      {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [&] { return !q.empty() || stopping_; });
        if (q.empty()) break;
        ch = std::move(q.front());
        q.pop_front();
      }
      if (ch.bytes.empty()) break;
      bool ok = true;
      for (std::size_t i = 0; ok && i < ch.bytes.size();) {
        const std::size_t n = std::min(part_, ch.bytes.size() - i);
        std::this_thread::sleep_until(std::max(ch.at + latency_, free_at));
        passed_ += n;  // as they are handed on (see pass_up_paced)
        ok = send_all(u, ch.bytes.data() + i, n);
        free_at = std::max(Clock::now(), free_at) + seconds(static_cast<double>(n) / rate_);
        i += n;
      }
      if (!ok) break;
    }
    shutdown(c, SHUT_RDWR);
    reader.join();
  }

  std::string server_path_, path_, display_;
  int listen_ = -1;
  std::atomic<int> client_{-1}, upstream_{-1};
  std::atomic<std::size_t> passed_{0};
  std::atomic<bool> stopping_{false};
  std::mutex m_;
  std::condition_variable cv_;
  std::size_t slow_from_ = 0, slow_until_ = 0;  // the slow stretch of a paced link
  double rate_ = 0;
  bool buffered_ = false;
  std::size_t part_ = 4096;
  std::chrono::milliseconds latency_{0};
  std::atomic<Clock::duration> delay_{Clock::duration::zero()};
  std::atomic<std::size_t> delay_left_{0};
  std::atomic<double> trickle_rate_{1};
  std::atomic<std::size_t> trickle_left_{0};
  std::thread thread_;
};

}  // namespace qztest
