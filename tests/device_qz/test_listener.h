// The life of a listening socket of the test's own (display_socket.h) whose connections
// are each served on a thread of their own, shared by the test's servers and fronts: it
// takes connections until it ends (or until `last` were taken: nothing listens after
// them, and those made before it knew are closed unanswered), and at its end it takes no
// more, shuts every connection still open down both ways (the server's own sockets too,
// where they were tracked), joins every thread, closes the socket and removes its file.
// It tells when it has taken every connection made so far (caught_up): a count or a log
// of its owner read then holds them all.
#pragma once
#include <poll.h>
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
  // Every connection made so far has been taken (and `take` has returned for it): none
  // waits in the socket's queue, and none is being taken. Where it is false, a look a
  // moment later may find it true (testwait::eventually).
  bool caught_up() const {
    const unsigned long long rounds = rounds_;
    const bool waiting = waiting_;
    if (!listening_ || stopped_) return true;  // nothing can be made, or nothing more is taken
    pollfd p{fd_, POLLIN, 0};
    const bool queued = poll(&p, 1, 0) != 0;
    // The same wait of the accepting thread before and after the look at the queue: what
    // it took before it went to wait is taken whole, and nothing waits to be taken.
    return waiting && !queued && waiting_ && rounds_ == rounds;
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
    take_all(last, listen_at);
    stopped_ = true;
  }
  void take_all(int last, Clock::time_point listen_at) {
    if (listen_at != Clock::time_point{}) {
      sleep_until(listen_at);
      listening_ = true;  // before it listens: while it is false, no connection is made
      if (ended_ || listen(fd_, 8) != 0) return;
    }
    listening_ = true;
    {
      std::lock_guard<std::mutex> g(m_);
      listening_since_ = Clock::now();
    }
    for (int k = 0;; ++k) {
      // The wait for a connection (a poll, which takes none): caught_up reads it.
      waiting_ = true;
      pollfd p{fd_, POLLIN, 0};
      const int n = poll(&p, 1, -1);
      waiting_ = false;
      const int c = n < 0 ? -1 : accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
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
      ++rounds_;
      if (ended_) return;
      if (k + 1 == last) {
        // Nothing listens from now on, as where the server has gone: the connections made
        // meanwhile, still in the queue, are closed unanswered (its end closes them).
        shutdown(fd_, SHUT_RDWR);
        for (int q; (q = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;)
          close(q);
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
  std::atomic<bool> listening_{false}, waiting_{false}, stopped_{false};
  std::atomic<unsigned long long> rounds_{0};
};

}  // namespace qztest
