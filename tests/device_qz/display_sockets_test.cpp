// The TCP connections that an opening's record of its display shuts down while they are
// still being made: those that dial the display's address (its port at its host, as the X
// library dials it), and no other connection of the program under way at the same time;
// an opening given up at a host that lets no connection in ends its dial so.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "display_socket.h"
#include "platform/window/display_sockets.h"
#include "platform/window/opening.h"

namespace {

constexpr int kSynSent = 2, kClosed = 7;

// The state of a TCP socket (as tcp_info gives it), -1 where it has none.
int tcp_state(int fd) {
  tcp_info ti{};
  socklen_t len = sizeof ti;
  return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &ti, &len) == 0 ? ti.tcpi_state : -1;
}

sockaddr_in address(const char* host, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  inet_pton(AF_INET, host, &a.sin_addr);
  return a;
}

// A connection that stays under way to `a`, where a listener whose queue of connections is
// full lets no new one in; -1 where none could be made so.
int under_way(const sockaddr_in& a) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || errno != EINPROGRESS ||
      tcp_state(s) != kSynSent) {
    close(s);
    return -1;
  }
  return s;
}

// A listener at `a` (port 0: a port of the system's choice) whose queue of connections
// is full: one connection made and never taken. Its socket and that connection's, and the
// port it listens at.
struct FullListener {
  int fd = -1, queued = -1, port = 0;
  explicit FullListener(sockaddr_in a, int listening = -1) : fd(listening) {
    if (fd < 0) {
      fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
    }
    socklen_t len = sizeof a;
    if (listen(fd, 0) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return;
    queued = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(queued, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
      port = ntohs(a.sin_port);
  }
  ~FullListener() {
    close(queued);
    close(fd);
  }
};

}  // namespace

// Connections of the program under way at the same time, after the record of a display of
// number N (its port P = 6000 + N): to P on 127.0.0.1, to P on 127.0.0.2, and to another
// port on 127.0.0.1. The display named as a local one (dialled over TCP at this machine's
// localhost once its Unix socket does not answer), by a numeric host with or without its
// protocol, by a host name, or as a Unix socket alone: its shutdown ends the connections
// that dial its own address, and leaves the others under way.
TEST(DisplaySockets, OnlyTheConnectionsUnderWayToTheDisplaysAddressAreShutDown) {
  const qztest::DisplaySocket d = qztest::DisplaySocket::tcp_from(
      400 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const std::string n = d.display.substr(1);
  const int p = 6000 + std::stoi(n);
  const FullListener own(address("127.0.0.1", p), d.fd);
  const FullListener other_host(address("127.0.0.2", p));
  const FullListener other_port(address("127.0.0.1", 0));
  ASSERT_EQ(own.port, p);
  ASSERT_EQ(other_host.port, p) << "no listener at 127.0.0.2";
  ASSERT_GT(other_port.port, 0);

  struct Case {
    std::string display;
    bool own, other_host, other_port;  // shut down
  } cases[] = {
      {":" + n, true, false, false},
      {"127.0.0.1:" + n, true, false, false},
      {"tcp/127.0.0.1:" + n, true, false, false},
      {"localhost:" + n, true, false, false},
      {"127.0.0.2:" + n, false, true, false},
      {"unix/:" + n, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const torvanik::window::DisplaySockets opening(c.display);
    const int to_own = under_way(address("127.0.0.1", p));
    const int to_other_host = under_way(address("127.0.0.2", p));
    const int to_other_port = under_way(address("127.0.0.1", other_port.port));
    ASSERT_GE(to_own, 0) << "no connection stays under way";
    ASSERT_GE(to_other_host, 0) << "no connection stays under way";
    ASSERT_GE(to_other_port, 0) << "no connection stays under way";
    opening.shut_down();
    EXPECT_EQ(tcp_state(to_own), c.own ? kClosed : kSynSent) << "to P on 127.0.0.1";
    EXPECT_EQ(tcp_state(to_other_host), c.other_host ? kClosed : kSynSent) << "to P on 127.0.0.2";
    EXPECT_EQ(tcp_state(to_other_port), c.other_port ? kClosed : kSynSent) << "to another port";
    for (int fd : {to_own, to_other_host, to_other_port}) close(fd);
  }
}

// A display over TCP whose host lets no connection in (its listener's queue is full, as a
// host that answers nothing): the X library's connection stays under way. The opening is
// given up once its silence (1 s here) has passed, and its dial is ended at once (the
// connection under way to the display's address shut down), not waited for: whether the
// display is named as a local one, by a numeric host or by a host name.
TEST(DisplaySockets, OpeningGivenUpAtAHostThatLetsNothingInEndsItsDial) {
  using Clock = std::chrono::steady_clock;
  const qztest::DisplaySocket d = qztest::DisplaySocket::tcp_from(
      300 + static_cast<int>(getpid() % 90), 90, true, true);
  ASSERT_GE(d.fd, 0) << "no free display number";
  const std::string n = d.display.substr(1);
  const FullListener full(address("127.0.0.1", 6000 + std::stoi(n)), d.fd);
  ASSERT_GT(full.port, 0);
  for (const std::string& name : {":" + n, "127.0.0.1:" + n, "localhost:" + n}) {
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
  }
}
