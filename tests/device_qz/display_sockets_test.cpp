// The TCP connections that an opening's record of its display shuts down while they are
// still being made: those that dial the display's port, at whatever host (only the
// opening's own dials are made after its record), and no connection of the program under
// way to another port, nor a socket that dials no TCP connection (a UDP socket connected
// to the port, a Unix socket whose path reads as the port); an opening given up at a host
// that lets no connection in ends its dial so, however the display is named (a local
// name, a host name, an IPv4 or an IPv6 address, with or without its protocol), and the
// next opening dials afresh.
#include "platform/window/display_sockets.h"
#include "platform/window/kernel_marks.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "display_socket.h"
#include "holding.h"
#include "name_server.h"
#include "platform/window/liveness.h"
#include "platform/window/opening.h"
#include "tcp_state.h"

namespace {

using qztest::kClosed;
using qztest::kSynSent;
using qztest::tcp_state;

// The address `host` (IPv4 or IPv6, numeric) at `port`, and its length.
struct Address {
  sockaddr_storage at{};
  socklen_t len = 0;
  Address(const char* host, int port) {
    auto* a4 = reinterpret_cast<sockaddr_in*>(&at);
    auto* a6 = reinterpret_cast<sockaddr_in6*>(&at);
    if (inet_pton(AF_INET, host, &a4->sin_addr) == 1) {
      a4->sin_family = AF_INET;
      a4->sin_port = htons(static_cast<unsigned short>(port));
      len = sizeof *a4;
    } else if (inet_pton(AF_INET6, host, &a6->sin6_addr) == 1) {
      a6->sin6_family = AF_INET6;
      a6->sin6_port = htons(static_cast<unsigned short>(port));
      len = sizeof *a6;
    }
  }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&at); }
  int family() const { return at.ss_family; }
};

// A connection that stays under way to `a`, where a listener whose queue of connections is
// full lets no new one in; -1 where none could be made so.
int under_way(const Address& a) {
  const int s = socket(a.family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connect(s, a.get(), a.len) == 0 || errno != EINPROGRESS || tcp_state(s) != kSynSent) {
    close(s);
    return -1;
  }
  return s;
}

// A listener at `a` (port 0: a port of the system's choice), or on the socket `listening`
// bound there already, whose queue of connections is full: one connection made and never
// taken. Its socket and that connection's, and the port it listens at (0 where it could
// not be made, as on a machine without that address).
struct FullListener {
  int fd = -1, queued = -1, port = 0;
  explicit FullListener(Address a, int listening = -1) : fd(listening) {
    if (fd < 0) {
      fd = socket(a.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (bind(fd, a.get(), a.len) != 0) return;
    }
    if (listen(fd, 0) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&a.at), &a.len) != 0)
      return;
    queued = socket(a.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(queued, a.get(), a.len) == 0)
      port = ntohs(reinterpret_cast<const sockaddr_in*>(&a.at)->sin_port);
  }
  ~FullListener() {
    close(queued);
    close(fd);
  }
};

// A UDP socket connected to `a`, or -1.
int datagrams_to(const Address& a) {
  const int s = socket(a.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s >= 0 && connect(s, a.get(), a.len) == 0) return s;
  if (s >= 0) close(s);
  return -1;
}

// A Unix socket listening at a path of its own in /tmp, removed with it.
struct UnixListener {
  int fd = -1;
  std::string dir, path;
  UnixListener() {
    char d[] = "/tmp/dialled_port_XXXXXX";
    if (!mkdtemp(d)) return;
    dir = d;
    path = dir + "/s";
    const sockaddr_un a = qztest::unix_address(path);
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0) {
      close(fd);
      fd = -1;
    }
  }
  ~UnixListener() {
    if (fd >= 0) close(fd);
    if (!path.empty()) unlink(path.c_str());
    if (!dir.empty()) rmdir(dir.c_str());
  }
  // A socket connected to it, or -1; its other end, taken by the listener, in `taken`.
  int dial(int& taken) const {
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = qztest::unix_address(path);
    taken = -1;
    if (connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
      close(s);
      return -1;
    }
    taken = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    return s;
  }
};

// The socket was shut down both ways (it reads as hung up).
bool ended(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
}

// A connection of this process under way to `port` (the X library's dial), among its
// open descriptors.
bool dialling(int port) {
  bool found = false;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(dir)) {
      const int fd = std::atoi(e->d_name);
      found = found || (tcp_state(fd) == kSynSent && torvanik::window::dialled_port(fd) == port);
    }
    closedir(dir);
  }
  return found;
}

std::atomic<bool> g_stopped{false};
int stop_probe() {
  return g_stopped ? 15 : 0;
}

}  // namespace

// Connections of the program under way at the same time, after the record of a display of
// number N (its port P = 6000 + N): to P on 127.0.0.1, on 127.0.0.2 and on ::1, and to
// another port on 127.0.0.1. The display dialled over TCP, whatever its name (a local one,
// dialled at this machine's localhost once its Unix socket does not answer; a host name;
// an IPv4 or IPv6 address, with or without its protocol): its shutdown ends the
// connections that dial its port, at any host, and leaves the one to another port under
// way. Named as a Unix socket alone, it ends none of them. Beside them, sockets that dial
// no TCP connection, left open by every shutdown: a UDP socket connected to P on
// 127.0.0.1, and a Unix socket connected to a path in /tmp, whose first two bytes ("/t")
// stand where the port of a TCP address stands, and read as port 12148: that of display
// 6148, a row of its own.
TEST(DisplaySockets, TheConnectionsUnderWayToTheDisplaysPortAreShutDown) {
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::tcp_from(400 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const std::string n = d.display.substr(1);
  const int p = 6000 + std::stoi(n);
  const FullListener own(Address("127.0.0.1", p), d.fd);
  const FullListener other_host(Address("127.0.0.2", p));
  const FullListener six(Address("::1", p));
  const FullListener other_port(Address("127.0.0.1", 0));
  ASSERT_EQ(own.port, p);
  ASSERT_EQ(other_host.port, p) << "no listener at 127.0.0.2";
  ASSERT_GT(other_port.port, 0);
  const bool ipv6 = six.port == p;
  const UnixListener in_tmp;
  ASSERT_GE(in_tmp.fd, 0) << "no socket could listen in /tmp";
  ASSERT_EQ(in_tmp.path.rfind("/t", 0), 0u);

  struct Case {
    std::string display;
    bool shut;  // the connections to P
  } cases[] = {
      {":" + n, true},          {"127.0.0.1:" + n, true}, {"tcp/127.0.0.1:" + n, true},
      {"localhost:" + n, true}, {"127.0.0.2:" + n, true}, {"[::1]:" + n, true},
      {"tcp/[::1]:" + n, true}, {"::1:" + n, true},       {"inet6/[::1]:" + n, true},
      {"unix/:" + n, false},    {":6148", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const torvanik::window::DisplaySockets opening(c.display);
    std::vector<int> to_p = {under_way(Address("127.0.0.1", p)),
                             under_way(Address("127.0.0.2", p))};
    if (ipv6) to_p.push_back(under_way(Address("::1", p)));
    const int to_other_port = under_way(Address("127.0.0.1", other_port.port));
    const int udp = datagrams_to(Address("127.0.0.1", p));
    int in_tmp_taken = -1;
    const int in_tmp_dialled = in_tmp.dial(in_tmp_taken);
    for (int fd : to_p) ASSERT_GE(fd, 0) << "no connection stays under way";
    ASSERT_GE(to_other_port, 0) << "no connection stays under way";
    ASSERT_GE(udp, 0) << "no UDP socket connected to P";
    ASSERT_GE(in_tmp_dialled, 0) << "no Unix socket connected in /tmp";
    opening.shut_down();
    const char* at[] = {"to P on 127.0.0.1", "to P on 127.0.0.2", "to P on ::1"};
    for (std::size_t k = 0; k < to_p.size(); ++k)
      EXPECT_EQ(tcp_state(to_p[k]), c.shut ? kClosed : kSynSent) << at[k];
    EXPECT_EQ(tcp_state(to_other_port), kSynSent) << "to another port";
    EXPECT_FALSE(ended(udp)) << "the UDP socket connected to P was shut down";
    EXPECT_FALSE(ended(in_tmp_dialled)) << "the Unix socket connected in /tmp was shut down";
    for (int fd : to_p) close(fd);
    close(to_other_port);
    close(udp);
    close(in_tmp_dialled);
    close(in_tmp_taken);
  }
  if (!ipv6) GTEST_SKIP() << "no listener at ::1: the connections over IPv6 were not tried";
}

// A display over TCP whose host lets no connection in (its listener's queue is full, as a
// host that answers nothing), over IPv4 or IPv6: the X library's connection stays under
// way. The opening is given up once its silence (1 s here) has passed, and its dial is
// ended at once (the connection under way to the display's port shut down), not waited
// for, whether the display is named as a local one, by a host name, or by its address
// with or without brackets and protocol: no thread of the dial is left behind, so that the
// next opening, of this display or another, dials afresh.
TEST(DisplaySockets, OpeningGivenUpAtAHostThatLetsNothingInEndsItsDial) {
  using Clock = std::chrono::steady_clock;
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::tcp_from(300 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const std::string n = d.display.substr(1);
  const FullListener full(Address("127.0.0.1", 6000 + std::stoi(n)), d.fd);
  ASSERT_GT(full.port, 0);
  const FullListener six(Address("::1", full.port));
  std::vector<std::string> names = {":" + n, "127.0.0.1:" + n, "localhost:" + n};
  if (six.port == full.port) {
    for (const char* six_name : {"[::1]:", "tcp/[::1]:", "::1:"}) names.push_back(six_name + n);
  }
  const qztest::Holding before = qztest::holding();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string why;
    const auto began = Clock::now();
    void* opened = torvanik::window::open_display(name, std::chrono::seconds(1),
                                                  std::chrono::seconds(20), why);
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(why, "display " + name + " does not answer");
    EXPECT_GE(took, 0.95) << "given up before the silence had passed";
    EXPECT_LT(took, 1.5) << "the opening waited for a dial that it could end";
    EXPECT_EQ(qztest::threads_once(before.threads), before.threads)
        << "the dial was left to itself";
  }
  if (six.port != full.port)
    GTEST_SKIP() << "no listener at ::1: the names over IPv6 were not tried";
}

// What listens at a display named by its IPv6 address, bracketed or not, with or without
// its protocol, is found where the X library dials it (the host runs to the last colon,
// its brackets dropped), so that a server that drops a connection there is dialled again
// as at any other address; nothing is found at a port where nothing listens.
TEST(DisplaySockets, WhatListensAtAnIPv6AddressIsFound) {
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::tcp_from(500 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const int n = std::stoi(d.display.substr(1));
  const int six = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const Address at("::1", 6000 + n);
  if (bind(six, at.get(), at.len) != 0 || listen(six, 8) != 0) {
    close(six);
    GTEST_SKIP() << "no listener at ::1";
  }
  close(d.fd);  // IPv4 at that port: nothing listens
  const std::string s = std::to_string(n);
  for (const std::string& name : {"[::1]:" + s, "tcp/[::1]:" + s, "::1:" + s, "inet6/[::1]:" + s}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(torvanik::window::something_listens(torvanik::window::DisplayName(name)));
  }
  EXPECT_FALSE(
      torvanik::window::something_listens(torvanik::window::DisplayName("127.0.0.1:" + s)));
  close(six);
  EXPECT_FALSE(torvanik::window::something_listens(torvanik::window::DisplayName("[::1]:" + s)));
}

// An opening whose dial waits at a host that lets nothing in, given up while the name
// server no longer answers (each look-up waits 5 s): by its silence (1 s here), or by a
// stop signal once the dial is under way. The thread that gives up looks up no name: the
// opening ends one silence after its start, and the stop ends it within a look, not a
// look-up later.
TEST(DisplaySockets, GivingUpWaitsForNoNameServer) {
  using Clock = std::chrono::steady_clock;
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::tcp_from(600 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const std::string n = d.display.substr(1);
  const FullListener full(Address("127.0.0.1", 6000 + std::stoi(n)), d.fd);
  ASSERT_GT(full.port, 0);
  const qztest::Holding before = qztest::holding();
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "a stop signal" : "the silence");
    torvanik::window::set_stop_probe(stop_probe);
    Clock::time_point stopped_at = Clock::time_point::max();
    bool silenced = false;
    std::thread silencer([&] {
      // The dial under way, its look-up answered: the name server goes silent.
      if (!testwait::eventually([&] { return dialling(full.port); })) return;
      qztest::name_server_silent(true);
      silenced = true;
      if (!stop) return;
      stopped_at = Clock::now();
      g_stopped = true;
    });
    std::string why;
    const auto began = Clock::now();
    void* opened = torvanik::window::open_display("localhost:" + n, std::chrono::seconds(1),
                                                  std::chrono::seconds(20), why);
    const auto ended = Clock::now();
    silencer.join();
    qztest::name_server_silent(false);
    torvanik::window::set_stop_probe(nullptr);
    g_stopped = false;
    EXPECT_EQ(opened, nullptr);
    ASSERT_TRUE(silenced) << "the dial was never under way";
    if (stop) {
      EXPECT_EQ(why, "the opening of display localhost:" + n + " was given up: the run is stopped");
      EXPECT_LT(std::chrono::duration<double>(ended - stopped_at).count(), 0.3)
          << "the stop waited for a look-up";
    } else {
      EXPECT_EQ(why, "display localhost:" + n + " does not answer");
      EXPECT_LT(std::chrono::duration<double>(ended - began).count(), 1.5)
          << "the give-up waited for a look-up";
    }
    EXPECT_EQ(qztest::threads_once(before.threads), before.threads)
        << "the dial was left to itself";
  }
}
