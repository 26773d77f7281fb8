// A Unix socket of the test's own that listens where a local X server of a free display
// number listens (/tmp/.X11-unix/XN, or only its abstract name, as a server whose socket
// file was removed), so that DISPLAY ":N" names it, or a TCP socket at the port of a free
// display number on 127.0.0.1 ("127.0.0.1:N", or ":N" where that number has no Unix
// socket: a server on TCP only); and what its servers and links send and read.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace qztest {

inline sockaddr_un unix_address(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  return a;
}

// The abstract name of the Unix socket of display `n`, and its length as an address.
inline sockaddr_un abstract_address(int n, socklen_t& len) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path + 1, sizeof a.sun_path - 1, "%s", path.c_str());
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  return a;
}

// No server of display `n` on this machine: no socket file, no lock file, nothing at its
// abstract name.
inline bool no_local_server(int n) {
  if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0 ||
      access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
    return false;
  socklen_t len = 0;
  const sockaddr_un a = abstract_address(n, len);
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool taken = connect(probe, reinterpret_cast<const sockaddr*>(&a), len) == 0;
  close(probe);
  return !taken;
}

struct DisplaySocket {
  int fd = -1;  // listening (or only bound); -1 when no number was free
  std::string path, display;
  // On the first free number of the `count` from `first` on; with `listening` false, bound
  // only (a server that is starting: a connection is refused until it listens); with
  // `abstract`, at the abstract name alone.
  static DisplaySocket listen_from(int first, int count, bool listening = true,
                                   bool abstract = false) {
    DisplaySocket d;
    for (int n = first; n < first + count; ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      if (!no_local_server(n)) continue;
      const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      socklen_t len = sizeof(sockaddr_un);
      const sockaddr_un a = abstract ? abstract_address(n, len) : unix_address(path);
      if (bind(s, reinterpret_cast<const sockaddr*>(&a), len) == 0 &&
          (!listening || listen(s, 8) == 0)) {
        d.fd = s;
        if (!abstract) d.path = path;
        d.display = ":" + std::to_string(n);
        return d;
      }
      close(s);
    }
    return d;
  }
  // The same on 127.0.0.1, at the port 6000 + N; with `local_name`, named ":N" (a number
  // that has no server on a Unix socket here).
  static DisplaySocket tcp_from(int first, int count, bool listening = true,
                                bool local_name = false) {
    DisplaySocket d;
    for (int n = first; n < first + count; ++n) {
      if (local_name && !no_local_server(n)) continue;
      const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<unsigned short>(6000 + n));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
          (!listening || listen(s, 8) == 0)) {
        d.fd = s;
        d.display = (local_name ? ":" : "127.0.0.1:") + std::to_string(n);
        return d;
      }
      close(s);
    }
    return d;
  }
};

// A display socket of the test's own closed, and its socket file removed, when the test
// leaves, however it leaves (an ASSERT that fails included).
struct ClosedAtEnd {
  const DisplaySocket& d;
  ~ClosedAtEnd() {
    if (d.fd >= 0) close(d.fd);
    if (!d.path.empty()) unlink(d.path.c_str());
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
