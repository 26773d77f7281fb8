// The kernel's readings of a display's connection (kernel_marks.h). What each costs where
// it cannot be had (it then reads as 0, and the silence rule goes on with the others):
//  - the queues (SIOCINQ, SIOCOUTQ): bytes waiting either way on the program's own socket;
//    without them a connection whose bytes wait unread moves nothing;
//  - TCP_INFO's byte counts (bytes received, bytes acknowledged; kernels before 4.2 have
//    none): without them the bytes that come over TCP are seen only through the waiting
//    thread's wakes (the X library reads each at once), and those that leave only as the
//    send queue shrinks;
//  - the socket diagnostics (netlink unix_diag: a kernel built without them, or a sandbox
//    that refuses netlink): without them a Unix socket whose other end reads a long write
//    slowly is seen only when the blocked writer wakes, which may take longer than the
//    silence;
//  - the wakes (/proc/self/task/TID/status: /proc not mounted): without them a server on a
//    Unix socket that answers byte by byte is silent, since the X library takes each byte as
//    it comes and no queue moves;
//  - the wait of a thread (/proc/self/task/TID/syscall: /proc not mounted, or a kernel
//    without it): without it the server's bytes on the Unix socket of a dial under way are
//    not told from the dialling thread's other wakes, and a dial is heard only by the
//    bytes that wait for it (liveness.h, DialHeard);
//  - the port that a TCP connection still being made dials (SO_PEERNAME: a kernel that
//    tells no peer of such a connection): without it such a connection is not known for
//    the display's, and an opening given up does not shut it down; it waits for that dial
//    a while and then leaves it to itself (opening.cpp, end_dial);
//  - the protocol of a socket (SO_PROTOCOL; kernels before 2.6.32 tell none): without it
//    the opening of a display over TCP finds no connection of its own; it hears such a
//    server only by the connections that it ends, and an opening given up does not shut
//    its dial down (as without SO_PEERNAME).
#include "platform/window/kernel_marks.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <linux/unix_diag.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace torvanik::window {

namespace {

// The line of a thread's status that counts its voluntary switches (not the line of the
// "nonvoluntary_ctxt_switches").
constexpr char kVoluntarySwitches[] = "\nvoluntary_ctxt_switches:";

// What the kernel tells of one Unix socket, by its inode: the inode of its peer, and the
// bytes waiting in its receive queue not yet read (a stream's partly read bytes count
// out as they are read). False when it cannot tell.
bool unix_socket_diag(unsigned ino, unsigned& peer, unsigned& unread) {
  const int nl = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (nl < 0) return false;
  struct {
    nlmsghdr h;
    unix_diag_req r;
  } req{};
  req.h.nlmsg_len = sizeof req;
  req.h.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  req.h.nlmsg_flags = NLM_F_REQUEST;
  req.r.sdiag_family = AF_UNIX;
  req.r.udiag_ino = ino;
  req.r.udiag_show = UDIAG_SHOW_PEER | UDIAG_SHOW_RQLEN;
  req.r.udiag_cookie[0] = req.r.udiag_cookie[1] = ~0U;  // any socket of that inode
  alignas(nlmsghdr) char buf[1024];
  bool got = false;
  if (send(nl, &req, sizeof req, 0) == static_cast<ssize_t>(sizeof req)) {
    const ssize_t n = recv(nl, buf, sizeof buf, 0);
    const auto* h = reinterpret_cast<const nlmsghdr*>(buf);
    if (n > 0 && NLMSG_OK(h, static_cast<unsigned>(n)) && h->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
        h->nlmsg_len >= NLMSG_LENGTH(sizeof(unix_diag_msg))) {
      const auto* m = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
      int left = static_cast<int>(h->nlmsg_len - NLMSG_LENGTH(sizeof *m));
      for (auto* a = reinterpret_cast<const rtattr*>(m + 1); RTA_OK(a, left);
           a = RTA_NEXT(a, left)) {
        if (a->rta_type == UNIX_DIAG_PEER && RTA_PAYLOAD(a) >= sizeof(unsigned)) {
          std::memcpy(&peer, RTA_DATA(a), sizeof peer);
        } else if (a->rta_type == UNIX_DIAG_RQLEN && RTA_PAYLOAD(a) >= sizeof(unix_diag_rqlen)) {
          unix_diag_rqlen q;
          std::memcpy(&q, RTA_DATA(a), sizeof q);
          unread = q.udiag_rqueue;
          got = true;
        }
      }
    }
  }
  close(nl);
  return got;
}

// The bytes that the other end of a Unix socket has not read yet: they leave as the
// other end reads them, even a part of what one write sent (the socket's own count of
// bytes on their way moves only when a whole write has been read). 0 for other sockets.
unsigned long long peer_unread(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return 0;
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0 || ss.ss_family != AF_UNIX)
    return 0;
  unsigned peer = 0, unread = 0, own_unread = 0;
  if (!unix_socket_diag(static_cast<unsigned>(st.st_ino), peer, own_unread) || peer == 0) return 0;
  unsigned peer_of_peer = 0;
  return unix_socket_diag(peer, peer_of_peer, unread) ? unread : 0;
}

}  // namespace

// The file `what` of thread `tid` of this process (/proc/self/task/TID/WHAT), as much of
// it as `buf` holds less one, ended by a NUL: its length, 0 where it cannot be read.
static std::size_t read_task_file(int tid, const char* what, char* buf, std::size_t size) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/%s", tid, what);
  std::size_t n = 0;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    while (n < size - 1) {
      const ssize_t k = read(fd, buf + n, size - 1 - n);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      n += static_cast<std::size_t>(k);
    }
    close(fd);
  }
  buf[n] = '\0';
  return n;
}

unsigned long long wakes_of(int tid) {
  char buf[4096];
  read_task_file(tid, "status", buf, sizeof buf);
  const char* p = std::strstr(buf, kVoluntarySwitches);
  return p ? std::strtoull(p + sizeof kVoluntarySwitches - 1, nullptr, 10) : 0;
}

unsigned long long wait_of(int tid) {
  char buf[512];
  const std::size_t n = read_task_file(tid, "syscall", buf, sizeof buf);
  // "running", or "-1 SP PC" for a thread that waits outside a system call; else the
  // call's number, its six arguments, the stack pointer and the place of the call.
  char* end = nullptr;
  const long call = std::strtol(buf, &end, 10);
  if (n == 0 || end == buf || call < 0) return 0;
#ifdef SYS_restart_syscall
  if (call == SYS_restart_syscall) return 0;
#endif
  unsigned long long h = 1469598103934665603ULL;  // the line's FNV-1a hash
  for (std::size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(buf[i]);
    h *= 1099511628211ULL;
  }
  return h;
}

LinkMarks link_marks(int fd, int tid) {
  LinkMarks m;
  if (ioctl(fd, SIOCINQ, &m.in) != 0) m.in = 0;
  if (ioctl(fd, SIOCOUTQ, &m.out) != 0) m.out = 0;
  tcp_info ti{};
  socklen_t len = sizeof ti;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &ti, &len) == 0 &&
      len >= offsetof(tcp_info, tcpi_bytes_received) + sizeof ti.tcpi_bytes_received) {
    m.received = ti.tcpi_bytes_received;
    m.acked = ti.tcpi_bytes_acked;
  } else {
    m.peer_unread = peer_unread(fd);
  }
  if (tid > 0) m.wakes = wakes_of(tid);
  return m;
}

bool is_tcp(int fd) {
  int protocol = 0;
  socklen_t n = sizeof protocol;
  return getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &n) == 0 && protocol == IPPROTO_TCP;
}

// The kernel tells the address that a connection under way dials to SO_PEERNAME, not to
// getpeername, as much of it as is asked for: the family and the port stand in the same
// place in the addresses of both families. Only a TCP socket is asked: the bytes of
// another address (a Unix socket's path) may stand where the port stands.
int dialled_port(int fd) {
  static_assert(offsetof(sockaddr_in, sin_port) == offsetof(sockaddr_in6, sin6_port));
  if (!is_tcp(fd)) return 0;
  sockaddr_in a{};
  socklen_t len = sizeof a;
  return getsockopt(fd, SOL_SOCKET, SO_PEERNAME, &a, &len) == 0 ? ntohs(a.sin_port) : 0;
}

int this_thread_id() {
  // The system call itself: the C library's wrapper is recent (glibc 2.30).
  return static_cast<int>(syscall(SYS_gettid));
}

}  // namespace torvanik::window
