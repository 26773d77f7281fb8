// The life of a listening socket of the test's own (display_socket.h) whose connections
// are each served on a thread of their own, shared by the test's servers and fronts: it
// takes connections until it ends (or until `last` were taken: nothing listens after
// them), and at its end it takes no more, shuts every connection still open down both
// ways (the server's own sockets too, where they were tracked), joins every thread,
// closes the socket and removes its file.
#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "display_socket.h"

namespace qztest {

class Listener {
 public:
  using Clock = std::chrono::steady_clock;
  // Connection `k` (from 0), as it is taken: true to serve it on a thread of its own,
  // false to close it at once.
  using Take = std::function<bool(int k)>;
  // Its service; the connection is closed once it returns.
  using Serve = std::function<void(int fd, int k)>;

  // Bound where `d` is; listening from `listen_at` on where `d` is only bound.
  explicit Listener(const DisplaySocket& d) : fd_(d.fd), path_(d.path), display_(d.display) {}
  ~Listener() { end(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Starts taking connections (at `listen_at`, where the socket is only bound).
  void start(Take take, Serve serve, int last = 0, Clock::time_point listen_at = {}) {
    if (fd_ < 0) return;
    take_ = std::move(take);
    serve_ = std::move(serve);
    accepter_ = std::thread([this, last, listen_at] { accept_all(last, listen_at); });
  }
  // Ends it as the header says; the owner calls it before what its services use is gone.
  void end() {
    if (ended_.exchange(true)) return;
    shutdown(fd_, SHUT_RDWR);
    if (accepter_.joinable()) accepter_.join();
    {
      std::lock_guard<std::mutex> g(m_);
      for (int fd : open_) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : served_) t.join();
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  bool ending() const { return ended_; }
  const std::string& display() const { return display_; }
  // When it began to listen (the epoch while it has not).
  Clock::time_point listening_since() const {
    std::lock_guard<std::mutex> g(m_);
    return listening_since_;
  }
  // A socket of a service, shut down at the end; untrack closes it.
  void track(int fd) {
    std::lock_guard<std::mutex> g(m_);
    open_.push_back(fd);
  }
  void untrack(int fd) {
    std::lock_guard<std::mutex> g(m_);
    open_.erase(std::find(open_.begin(), open_.end(), fd));
    close(fd);
  }
  // Waits until `t`, or the end.
  void sleep_until(Clock::time_point t) const {
    while (!ended_ && Clock::now() < t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  void accept_all(int last, Clock::time_point listen_at) {
    if (listen_at != Clock::time_point{}) {
      sleep_until(listen_at);
      if (ended_ || listen(fd_, 8) != 0) return;
    }
    {
      std::lock_guard<std::mutex> g(m_);
      listening_since_ = Clock::now();
    }
    for (int k = 0;; ++k) {
      const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      if (ended_ || !take_(k)) {
        close(c);
      } else {
        track(c);
        served_.emplace_back([this, c, k] {
          serve_(c, k);
          untrack(c);
        });
      }
      if (ended_) return;
      if (k + 1 == last) {
        shutdown(fd_, SHUT_RDWR);  // nothing listens from now on
        return;
      }
    }
  }

  int fd_;
  std::string path_, display_;
  Take take_;
  Serve serve_;
  std::thread accepter_;
  std::vector<std::thread> served_;
  mutable std::mutex m_;
  std::vector<int> open_;
  Clock::time_point listening_since_{};
  std::atomic<bool> ended_{false};
};

}  // namespace qztest
