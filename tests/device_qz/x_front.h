// A front of the test's own before a real X server of the test (":N"), on the Unix socket
// of a free display number or at the TCP port of one: for each connection a turn, chosen
// by the test from the connection's number and the time since the front's first
// connection, tells what the front does with it:
//  - serve: the X protocol passed both ways;
//  - cut: the set-up passed to the server and its reply back, then the connection closed
//    at the client's first request (a server that dies at that moment);
//  - cut_but_focus: the same, unless that request is a bare request for the input focus
//    (a round trip of no effect), which is served: a server that answers a dial that
//    asks nothing more and cuts the X library's opening short;
//  - drop: the set-up read whole, then the connection closed with no reply;
//  - hold: the set-up read whole, then nothing (until the client closes, or the end);
//  - slow: served, with the server's bytes passed on at `slow_rate` bytes/s.
// It notes each connection: when it was made and ended, and what its client asked first
// (nothing at all: a look at what listens; the input focus; anything else).
#pragma once
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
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

class XFront {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Turn { serve, cut, cut_but_focus, drop, hold, slow };
  enum class Asked { nothing, setup_only, focus, other };
  struct Connection {
    Clock::time_point made, ended;
    Turn turn;
    Asked asked = Asked::nothing;
  };
  // The turn of connection `k` (from 0; a look at what listens has its number too), made
  // `since` after the first one.
  using Turns = std::function<Turn(int k, Clock::duration since)>;

  XFront(const std::string& server, Turns turns, bool tcp = false, double slow_rate = 0)
      : server_path_("/tmp/.X11-unix/X" + server.substr(1)), turns_(std::move(turns)),
        slow_rate_(slow_rate) {
    const int first = (tcp ? 600 : 500) + static_cast<int>(getpid() % 90);
    const DisplaySocket d =
        tcp ? DisplaySocket::tcp_from(first, 90) : DisplaySocket::listen_from(first, 90);
    listen_ = d.fd;
    path_ = d.path;
    display_ = d.display;
    if (listen_ >= 0) accepter_ = std::thread([this] { accept_all(); });
  }
  ~XFront() {
    stopping_ = true;
    shutdown(listen_, SHUT_RDWR);
    if (accepter_.joinable()) accepter_.join();
    {
      std::lock_guard<std::mutex> g(m_);
      for (int fd : open_) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : served_) t.join();
    if (listen_ >= 0) close(listen_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& display() const { return display_; }
  std::vector<Connection> connections() const {
    std::lock_guard<std::mutex> g(m_);
    return log_;
  }

 private:
  void accept_all() {
    for (int k = 0;; ++k) {
      const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      const auto now = Clock::now();
      std::lock_guard<std::mutex> g(m_);
      if (stopping_) {
        close(c);
        return;
      }
      if (k == 0) first_ = now;
      log_.push_back({now, now, turns_(k, now - first_)});
      open_.push_back(c);
      served_.emplace_back([this, c, k] { serve(c, static_cast<std::size_t>(k)); });
    }
  }
  void note(std::size_t k, Asked asked) {
    std::lock_guard<std::mutex> g(m_);
    log_[k].asked = asked;
  }
  int server_socket() {
    const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = unix_address(server_path_);
    if (connect(u, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      std::lock_guard<std::mutex> g(m_);
      open_.push_back(u);
      return u;
    }
    close(u);
    return -1;
  }
  void serve(int c, std::size_t k) {
    Turn turn;
    {
      std::lock_guard<std::mutex> g(m_);
      turn = log_[k].turn;
    }
    int u = -1;
    exchange(c, k, turn, u);
    std::lock_guard<std::mutex> g(m_);
    for (int fd : {c, u}) {
      if (fd < 0) continue;
      open_.erase(std::find(open_.begin(), open_.end(), fd));
      close(fd);
    }
    log_[k].ended = Clock::now();
  }
  // The connection's life; `u` the server's socket, where one was made.
  void exchange(int c, std::size_t k, Turn turn, int& u) {
    unsigned char head[12];
    if (!recv_all(c, head, sizeof head)) return;
    note(k, Asked::setup_only);
    std::vector<unsigned char> setup(head, head + sizeof head);
    setup.resize(sizeof head + static_cast<std::size_t>(((head[6] | head[7] << 8) + 3) / 4 * 4 +
                                                        ((head[8] | head[9] << 8) + 3) / 4 * 4));
    if (!recv_all(c, setup.data() + sizeof head, setup.size() - sizeof head)) return;
    if (turn == Turn::drop) return;
    if (turn == Turn::hold) {
      char more;
      while (recv(c, &more, 1, 0) > 0) {
      }
      return;
    }
    u = server_socket();
    if (u < 0 || !send_all(u, setup.data(), setup.size())) return;
    unsigned char rh[8];
    if (!recv_all(u, rh, sizeof rh)) return;
    std::vector<unsigned char> reply(rh, rh + sizeof rh);
    reply.resize(sizeof rh + 4 * static_cast<std::size_t>(rh[6] | rh[7] << 8));
    if (!recv_all(u, reply.data() + sizeof rh, reply.size() - sizeof rh)) return;
    if (!pass_down(c, reply.data(), reply.size(), turn == Turn::slow)) return;
    unsigned char req[4];
    if (!recv_all(c, req, sizeof req)) return;
    const bool focus = req[0] == 43 && (req[2] | req[3] << 8) == 1;
    note(k, focus ? Asked::focus : Asked::other);
    if (turn == Turn::cut || (turn == Turn::cut_but_focus && !focus)) return;
    if (!send_all(u, req, sizeof req)) return;
    relay(c, u, turn == Turn::slow);
  }
  // The server's bytes to the client, at the slow rate where `slow` (a twentieth of a
  // second's bytes at a time).
  bool pass_down(int c, const unsigned char* p, std::size_t n, bool slow) {
    if (!slow) return send_all(c, p, n);
    const std::size_t part = std::max<std::size_t>(1, static_cast<std::size_t>(slow_rate_ / 20));
    for (std::size_t i = 0; i < n && !stopping_; i += part) {
      if (!send_all(c, p + i, std::min(part, n - i))) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !stopping_;
  }
  void relay(int c, int u, bool slow) {
    std::vector<unsigned char> buf(65536);
    for (;;) {
      pollfd p[2] = {{c, POLLIN, 0}, {u, POLLIN, 0}};
      if (poll(p, 2, -1) < 0) return;
      for (int i = 0; i < 2; ++i) {
        if (!p[i].revents) continue;
        const ssize_t n = recv(p[i].fd, buf.data(), buf.size(), 0);
        if (n <= 0) return;
        const std::size_t got = static_cast<std::size_t>(n);
        if (!(i == 0 ? send_all(u, buf.data(), got) : pass_down(c, buf.data(), got, slow)))
          return;
      }
    }
  }

  std::string server_path_;
  Turns turns_;
  double slow_rate_;
  int listen_ = -1;
  std::string path_, display_;
  std::thread accepter_;
  mutable std::mutex m_;
  std::vector<int> open_;
  std::vector<std::thread> served_;
  std::vector<Connection> log_;
  Clock::time_point first_{};
  std::atomic<bool> stopping_{false};
};

}  // namespace qztest
