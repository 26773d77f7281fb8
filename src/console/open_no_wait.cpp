// The opening that never waits on a named pipe: the file's type is looked at before the
// file is opened to be read or written, through a descriptor that opens nothing (O_PATH:
// no named pipe's other end is woken, no lease is asked for), and the file opened is the
// very one looked at (through that descriptor's link in /proc), so that no other file put
// at the name meanwhile is opened in its place.
#include "console/open_no_wait.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace torvanik {

namespace {

// The symbolic links that the system follows: the turns of an opening that follows links
// that lead nowhere by hand (the look follows the rest of them itself), or that another
// program's change at the name (a file made or removed meanwhile) makes go round again.
constexpr int kMaxLinks = 40;

// Without /proc, a regular file under a lease is tried again this often, at most this many
// times (the system breaks a lease not given up after 45 s by default).
constexpr long kLeasePollNs = 10'000'000;  // 10 ms
constexpr int kLeasePolls = 9000;          // 90 s

// Closes a descriptor when it goes (a descriptor that opens nothing: its closing keeps
// errno).
class Held {
 public:
  explicit Held(int fd) : fd_(fd) {}
  ~Held() { close(); }
  void close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
  }
  // The descriptor of another opening takes this one's number (the lowest that was free,
  // as a plain opening would have given) and is handed on: `cloexec` as O_CLOEXEC asked.
  int hand_on_as(int other, bool cloexec) {
    if (dup3(other, fd_, cloexec ? O_CLOEXEC : 0) < 0) return other;
    ::close(other);
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The flags of the opening of the file looked at through its descriptor's link: nothing is
// made, and the link is followed (O_NOFOLLOW was the looking's).
int flags_through_link(int flags) { return flags & ~(O_CREAT | O_EXCL | O_NOFOLLOW); }

// What an opening by name of the file looked at came to, where there is no /proc.
enum class ByName { opened, other_file, failed };

// Without /proc, the file looked at (stat `st`) is opened again by its name, without
// waiting (a named pipe put there since it was looked at is not waited on), and kept only
// when it is that file. A regular file under a lease is tried again until the lease is
// given up (each try asks for it): only a lease fails an opening that does not wait with
// EWOULDBLOCK.
ByName open_by_name(const char* path, int flags, const struct stat& st, int& fd) {
  const int fl = (flags & ~(O_CREAT | O_EXCL)) | O_NONBLOCK;
  for (int poll = 0;; ++poll) {
    fd = ::open(path, fl);
    if (fd >= 0 || errno != EWOULDBLOCK || poll >= kLeasePolls) break;
    const timespec pause{0, kLeasePollNs};
    nanosleep(&pause, nullptr);
  }
  if (fd < 0) return ByName::failed;
  struct stat now {};
  if (fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
    ::close(fd);
    fd = -1;
    return ByName::other_file;
  }
  if ((flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return ByName::opened;
}

}  // namespace

bool pipe_or_socket(mode_t type) { return S_ISFIFO(type) || S_ISSOCK(type); }

std::string_view pipe_or_socket_kind(mode_t type) {
  return S_ISSOCK(type) ? "a socket" : "a named pipe";
}

std::string fd_link(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool link_leads_to(const std::string& link, std::string& to) {
  char buf[PATH_MAX];
  const ssize_t n = readlink(link.c_str(), buf, sizeof buf);
  if (n < 0) return false;
  if (static_cast<std::size_t>(n) >= sizeof buf) {
    errno = ENAMETOOLONG;
    return false;
  }
  to.assign(buf, static_cast<std::size_t>(n));
  if (to.empty() || to[0] != '/') {
    const std::size_t slash = link.rfind('/');
    to.insert(0, slash == std::string::npos ? std::string() : link.substr(0, slash + 1));
  }
  return true;
}

int open_no_wait(const char* path, int flags, mode_t mode, mode_t& refused_type) {
  refused_type = 0;
  // A new file only: nothing that exists is opened.
  if ((flags & O_CREAT) && (flags & O_EXCL)) return ::open(path, flags, mode);
  std::string name = path;
  for (int turn = 0; turn <= kMaxLinks; ++turn) {
    Held at(::open(name.c_str(), O_PATH | O_CLOEXEC | (flags & (O_NOFOLLOW | O_DIRECTORY))));
    if (at.fd() < 0) {
      if (errno != ENOENT || (flags & O_CREAT) == 0) return -1;
      // Nothing at the name: the file is made, which opens no file that exists. A name
      // taken meanwhile is looked at again; a symbolic link that leads nowhere makes its
      // target, as a plain open does.
      const int fd = ::open(name.c_str(), flags | O_EXCL, mode);
      if (fd >= 0 || errno != EEXIST) return fd;
      std::string to;
      if (link_leads_to(name, to)) name = to;
      continue;
    }
    // The link itself (O_NOFOLLOW) is looked at, and its opening through the descriptor's
    // link, or by its name, fails as a plain open does (ELOOP).
    struct stat st {};
    if (fstat(at.fd(), &st) != 0) return -1;
    if (pipe_or_socket(st.st_mode)) {
      refused_type = st.st_mode & S_IFMT;
      errno = ENXIO;
      return -1;
    }
    // The file looked at, opened through its descriptor's link, waiting as a plain open
    // does (a lease).
    const int fd = ::open(fd_link(at.fd()).c_str(), flags_through_link(flags));
    if (fd >= 0) return at.hand_on_as(fd, (flags & O_CLOEXEC) != 0);
    // Where there is no /proc (the link of a descriptor that is open cannot be missing
    // otherwise), or the look took the last descriptor free (a file being written lent
    // its own, and one is all that the taking back of a lent one may find), the file is
    // opened by its name without waiting, and kept only when it is the one looked at.
    // Never waited on, a named pipe put at the name in between is then opened for an
    // instant, which its other end may see; the opening through the link never opens one.
    if (errno != ENOENT && errno != EMFILE && errno != ENFILE) return -1;
    at.close();
    int by_name = -1;
    switch (open_by_name(name.c_str(), flags, st, by_name)) {
      case ByName::opened:
        return by_name;
      case ByName::failed:
        return -1;
      case ByName::other_file:
        break;
    }
  }
  // A name that another program changed at every turn (more links than the system follows
  // fail the look itself, ELOOP).
  errno = EAGAIN;
  return -1;
}

}  // namespace torvanik
