// The state of a TCP socket as the kernel tells it (tcp_info), for the window tests that
// look at connections made, being made or ended.
#pragma once
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace qztest {

// The states that the tests look for.
constexpr int kEstablished = 1, kSynSent = 2, kClosed = 7;

// The state of a TCP socket, -1 where it has none.
inline int tcp_state(int fd) {
  tcp_info ti{};
  socklen_t len = sizeof ti;
  return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &ti, &len) == 0 ? ti.tcpi_state : -1;
}

}  // namespace qztest
