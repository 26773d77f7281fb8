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
//  - hold: the set-up read whole, then nothing (until the client closes, the front's
//    `hold_for` has passed since the connection was made, or the end);
//  - setup_only: the set-up passed to the server and its reply back, then every request
//    read and none answered (a server that hangs one client once it has let it in);
//  - slow: served, with the server's bytes passed on at `slow_rate` bytes/s.
// It notes each connection: when it was made and ended, what its client asked first
// (nothing at all: a look at what listens; the input focus; anything else), whether the
// server's answer to its set-up was passed on whole, and whether the client ended it
// (the front read the end of its stream, or could no longer write to it, while the front
// meant to go on with it). Each note is made before the front ends the connection or
// passes on what follows: what the client saw of it is noted. The log as it stands once
// the front has taken every connection made so far, or once each of those has ended too,
// is read by a wait for that (eventually.h).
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
#include "eventually.h"
#include "test_listener.h"
#include "x_wire.h"

namespace qztest {

class XFront {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Turn { serve, cut, cut_but_focus, drop, hold, setup_only, slow };
  enum class Asked { nothing, setup_only, focus, other };
  struct Connection {
    Clock::time_point made, ended;
    Turn turn;
    Asked asked = Asked::nothing;
    bool answered = false;  // the server's answer to the set-up passed on whole
    bool ended_by_client = false;
    bool over = false;  // the front has done with it (`ended` is noted)
  };
  // The turn of connection `k` (from 0; a look at what listens has its number too), made
  // `since` after the first one.
  using Turns = std::function<Turn(int k, Clock::duration since)>;

  XFront(const std::string& server, Turns turns, bool tcp = false, double slow_rate = 0,
         Clock::duration hold_for = std::chrono::hours(1))
      : server_path_("/tmp/.X11-unix/X" + server.substr(1)), turns_(std::move(turns)),
        slow_rate_(slow_rate), hold_for_(hold_for),
        listener_(tcp ? DisplaySocket::tcp_from(600 + static_cast<int>(getpid() % 90), 90)
                      : DisplaySocket::listen_from(500 + static_cast<int>(getpid() % 90), 90)) {
    listener_.start([this](int k) { return take(k); },
                    [this](int c, int k) { serve(c, static_cast<std::size_t>(k)); });
  }
  ~XFront() { listener_.end(); }
  const std::string& display() const { return listener_.display(); }
  // When its first connection was made (the epoch while none was).
  Clock::time_point first() const {
    std::lock_guard<std::mutex> g(m_);
    return first_;
  }
  // The log of every connection made so far (once the front has taken them all, or after
  // testwait::kPatience: what it holds then).
  std::vector<Connection> connections() const {
    testwait::eventually([this] { return listener_.caught_up(); });
    std::lock_guard<std::mutex> g(m_);
    return log_;
  }
  // The same once each of them has ended too, as where the client has closed all its own.
  std::vector<Connection> connections_ended() const {
    testwait::eventually([this] {
      if (!listener_.caught_up()) return false;
      std::lock_guard<std::mutex> g(m_);
      return std::all_of(log_.begin(), log_.end(), [](const Connection& c) { return c.over; });
    });
    std::lock_guard<std::mutex> g(m_);
    return log_;
  }

 private:
  bool take(int k) {
    const auto now = Clock::now();
    std::lock_guard<std::mutex> g(m_);
    if (k == 0) first_ = now;
    log_.push_back({now, now, turns_(k, now - first_)});
    return true;
  }
  void note(std::size_t k, Asked asked) {
    std::lock_guard<std::mutex> g(m_);
    log_[k].asked = asked;
  }
  void note_answered(std::size_t k) {
    std::lock_guard<std::mutex> g(m_);
    log_[k].answered = true;
  }
  // The front can no longer read from the client or write to it: the client ended the
  // connection (unless the front itself is ending).
  bool client_ended() const { return !listener_.ending(); }
  int server_socket() {
    const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = unix_address(server_path_);
    if (connect(u, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      listener_.track(u);
      return u;
    }
    close(u);
    return -1;
  }
  void serve(int c, std::size_t k) {
    Turn turn;
    Clock::time_point made;
    {
      std::lock_guard<std::mutex> g(m_);
      turn = log_[k].turn;
      made = log_[k].made;
    }
    int u = -1;
    const bool by_client = exchange(c, k, turn, made, u);
    if (u >= 0) listener_.untrack(u);
    std::lock_guard<std::mutex> g(m_);
    log_[k].ended = Clock::now();
    log_[k].ended_by_client = by_client;
    log_[k].over = true;
  }
  // The connection's life; `u` the server's socket, where one was made. True where the
  // client ended it while the front meant to go on with it (read its end, or could no
  // longer write to it).
  bool exchange(int c, std::size_t k, Turn turn, Clock::time_point made, int& u) {
    unsigned char head[12];
    if (!recv_all(c, head, sizeof head)) return client_ended();
    note(k, Asked::setup_only);
    std::vector<unsigned char> setup(head, head + sizeof head);
    setup.resize(sizeof head + xwire::setup_rest(head));
    if (!recv_all(c, setup.data() + sizeof head, setup.size() - sizeof head))
      return client_ended();
    if (turn == Turn::drop) return false;
    if (turn == Turn::hold) return held(c, made + hold_for_);
    u = server_socket();
    if (u < 0 || !send_all(u, setup.data(), setup.size())) return false;
    const bool msb = xwire::msb_first(head);
    unsigned char rh[8];
    if (!recv_all(u, rh, sizeof rh)) return false;
    std::vector<unsigned char> reply(rh, rh + sizeof rh);
    reply.resize(sizeof rh + xwire::setup_reply_rest(rh, msb));
    if (!recv_all(u, reply.data() + sizeof rh, reply.size() - sizeof rh)) return false;
    if (!pass_down(c, reply.data(), reply.size(), turn == Turn::slow)) return client_ended();
    note_answered(k);
    if (turn == Turn::setup_only) return held(c, made + hold_for_);
    unsigned char req[4];
    if (!recv_all(c, req, sizeof req)) return client_ended();
    const bool focus = xwire::bare_focus_request(req, msb);
    note(k, focus ? Asked::focus : Asked::other);
    if (turn == Turn::cut || (turn == Turn::cut_but_focus && !focus)) return false;
    if (!send_all(u, req, sizeof req)) return false;
    return relay(c, u, turn == Turn::slow);
  }
  // What the client sends read and left unanswered until `until`: true where the client
  // ended the connection first.
  bool held(int c, Clock::time_point until) {
    char more[512];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0 || listener_.ending()) return false;
      pollfd p{c, POLLIN, 0};
      const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
      if (n < 0) return false;
      if (n == 1 && recv(c, more, sizeof more, 0) <= 0) return !listener_.ending();
    }
  }
  // The server's bytes to the client, at the slow rate where `slow` (a twentieth of a
  // second's bytes at a time).
  bool pass_down(int c, const unsigned char* p, std::size_t n, bool slow) {
    if (!slow) return send_all(c, p, n);
    const std::size_t part = std::max<std::size_t>(1, static_cast<std::size_t>(slow_rate_ / 20));
    for (std::size_t i = 0; i < n && !listener_.ending(); i += part) {
      if (!send_all(c, p + i, std::min(part, n - i))) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !listener_.ending();
  }
  // Both ways until either side ends: true where the client did.
  bool relay(int c, int u, bool slow) {
    std::vector<unsigned char> buf(65536);
    for (;;) {
      pollfd p[2] = {{c, POLLIN, 0}, {u, POLLIN, 0}};
      if (poll(p, 2, -1) < 0) return false;
      for (int i = 0; i < 2; ++i) {
        if (!p[i].revents) continue;
        const ssize_t n = recv(p[i].fd, buf.data(), buf.size(), 0);
        if (n <= 0) return i == 0 && client_ended();
        const std::size_t got = static_cast<std::size_t>(n);
        if (i == 0 ? !send_all(u, buf.data(), got) : !pass_down(c, buf.data(), got, slow))
          return i == 1 && client_ended();
      }
    }
  }

  std::string server_path_;
  Turns turns_;
  double slow_rate_;
  Clock::duration hold_for_;
  mutable std::mutex m_;
  std::vector<Connection> log_;
  Clock::time_point first_{};
  Listener listener_;  // last: it ends before what its services use
};

}  // namespace qztest
