// A Unix socket of the test's own that listens where a local X server of a free display
// number listens (/tmp/.X11-unix/XN), so that DISPLAY ":N" names it, or a TCP socket at
// the port of a free display number on 127.0.0.1 ("127.0.0.1:N"); and what its servers
// and links send and read.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace qztest {

inline sockaddr_un unix_address(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  return a;
}

struct DisplaySocket {
  int fd = -1;  // listening (or only bound); -1 when no number was free
  std::string path, display;
  // On the first free number of the `count` from `first` on; with `listening` false, bound
  // only (a server that is starting: a connection is refused until it listens).
  static DisplaySocket listen_from(int first, int count, bool listening = true) {
    DisplaySocket d;
    for (int n = first; n < first + count; ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(path.c_str(), F_OK) == 0 ||
          access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
        continue;
      const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_un a = unix_address(path);
      if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
          (!listening || listen(s, 8) == 0)) {
        d.fd = s;
        d.path = path;
        d.display = ":" + std::to_string(n);
        return d;
      }
      close(s);
    }
    return d;
  }
  // The same on 127.0.0.1, at the port 6000 + N.
  static DisplaySocket tcp_from(int first, int count, bool listening = true) {
    DisplaySocket d;
    for (int n = first; n < first + count; ++n) {
      const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<unsigned short>(6000 + n));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
          (!listening || listen(s, 8) == 0)) {
        d.fd = s;
        d.display = "127.0.0.1:" + std::to_string(n);
        return d;
      }
      close(s);
    }
    return d;
  }
};

// All of n bytes, or false.
inline bool send_all(int fd, const void* p, std::size_t n) {
  const char* b = static_cast<const char*>(p);
  while (n > 0) {
    const ssize_t k = send(fd, b, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    b += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// All of n bytes read, or false.
inline bool recv_all(int fd, void* p, std::size_t n) {
  char* b = static_cast<char*>(p);
  while (n > 0) {
    const ssize_t k = recv(fd, b, n, 0);
    if (k <= 0) return false;
    b += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

}  // namespace qztest
