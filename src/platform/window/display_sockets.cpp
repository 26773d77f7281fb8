#include "platform/window/display_sockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace torvanik::window {

namespace {

// The process's open sockets, each with its inode number: a socket's number is its own
// for its life (a descriptor's number is taken again once it is closed). None where the
// process's descriptors cannot be listed (no /proc).
std::optional<std::vector<DisplaySockets::Socket>> open_sockets() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return std::nullopt;
  std::vector<DisplaySockets::Socket> v;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const int fd = std::atoi(e->d_name);
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode))  // the folder's own is none
      v.push_back({fd, static_cast<unsigned long long>(st.st_ino)});
  }
  closedir(dir);
  return v;
}

// The bound of the opening's own dial of a distant display: a host that answers nothing
// within it has nothing listening as far as the opening can tell.
constexpr int kDialForMs = 1000;

// A connection to `a` made, and closed at once.
bool connects(const sockaddr* a, socklen_t len) {
  const int s = socket(a->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return false;
  bool made = connect(s, a, len) == 0;
  if (!made && errno == EAGAIN && a->sa_family == AF_UNIX) {
    made = true;  // a Unix socket whose queue of connections is full: something listens
  } else if (!made && errno == EINPROGRESS) {
    pollfd p{s, POLLOUT, 0};
    int err = 1;
    socklen_t n = sizeof err;
    made = poll(&p, 1, kDialForMs) == 1 && getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &n) == 0 &&
           err == 0;
  }
  close(s);
  return made;
}

// The display's Unix socket, by its abstract name or by its path.
bool unix_listens(const std::string& path, bool abstract) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::size_t at = abstract ? 1 : 0;
  if (at + path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path + at, path.data(), path.size());
  // An abstract name is as long as it is; a path ends at its NUL.
  const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size() +
                                          (abstract ? 0 : 1));
  return connects(reinterpret_cast<const sockaddr*>(&a), len);
}

// The display is dialled over TCP (where its name gives neither protocol nor host, after
// its Unix socket).
bool over_tcp(const DisplayName& name) {
  if (name.number < 0) return false;
  if (name.local) return name.protocol.empty() && name.host.empty();
  return name.protocol.empty() || name.protocol == "tcp" || name.protocol == "inet" ||
         name.protocol == "inet6";
}

// The display's port at `host` (this machine where none), at any of its addresses as the
// X library looks them up.
bool tcp_listens(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.empty() ? "localhost" : host.c_str(), std::to_string(port).c_str(), &hints,
                  &found) != 0)
    return false;
  bool made = false;
  for (const addrinfo* a = found; a && !made; a = a->ai_next)
    made = connects(a->ai_addr, a->ai_addrlen);
  freeaddrinfo(found);
  return made;
}

}  // namespace

DisplaySockets::DisplaySockets(const std::string& name) : address_(name) {
  if (const auto open = open_sockets())
    for (const Socket& s : *open) before_.push_back(s.inode);
}

// The sockets made after the record, whatever number their descriptor has (none where
// they cannot be found).
std::optional<std::vector<DisplaySockets::Socket>> DisplaySockets::new_sockets() const {
  std::optional<std::vector<Socket>> v = open_sockets();
  if (v) {
    std::erase_if(*v, [this](const Socket& s) {
      return std::find(before_.begin(), before_.end(), s.inode) != before_.end();
    });
  }
  return v;
}

LinkMarks DisplaySockets::marks(int tid, unsigned long long* wait) const {
  LinkMarks sum{0, 0, 0, 0, 0, 0, 0};
  bool found = false;
  for (const Socket& s : new_sockets().value_or(std::vector<Socket>{})) {
    // A descriptor closed and made again meanwhile is only read, never changed.
    if (!address_.is_peer(s.fd)) continue;
    const LinkMarks m = link_marks(s.fd);
    sum.in += m.in;
    sum.out += m.out;
    sum.received += m.received;
    sum.acked += m.acked;
    sum.peer_unread += m.peer_unread;
    sum.sockets += s.inode;
    found = true;
  }
  if (wait) *wait = 0;
  // The dialling thread's wakes count while it has a connection to wait on.
  if (found && tid > 0) {
    const unsigned long long before = wait ? wait_of(tid) : 0;
    sum.wakes = wakes_of(tid);
    if (wait && wait_of(tid) == before) *wait = before;
  }
  return sum;
}

bool DisplaySockets::shut_down() const {
  const std::optional<std::vector<Socket>> sockets = new_sockets();
  if (!sockets) return false;
  // Only the opening's helper dials after the record: a TCP connection to the display's
  // port is its own, at whatever address of the host it was dialled, connected or still
  // being made (a host that answers nothing would hold the making for minutes).
  const bool tcp = over_tcp(address_);
  for (const Socket& s : *sockets)
    if (address_.is_peer(s.fd) || (tcp && dialled_port(s.fd) == address_.port))
      shutdown(s.fd, SHUT_RDWR);
  return true;
}

bool something_listens(const DisplayName& name) {
  if (name.number < 0) return false;
  if (name.local &&
      (unix_listens(name.unix_name, true) || unix_listens(name.unix_name, false)))
    return true;
  return over_tcp(name) && tcp_listens(name.host, name.port);
}

bool answers_a_request(const std::string& name) {
  xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
  bool answered = false;
  if (xcb_connection_has_error(c) == 0) {
    // The server's input focus: a request of no effect whose reply comes back at once.
    xcb_get_input_focus_reply_t* r =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    answered = r != nullptr;
    std::free(r);
  }
  xcb_disconnect(c);
  return answered;
}

}  // namespace torvanik::window
