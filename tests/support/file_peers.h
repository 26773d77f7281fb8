// Other programs at a file that the tests open: one that waits on a named pipe for its other
// end, one that holds a lease on a regular file; and the descriptors a process has open.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace files_test {

// The descriptors this process has open, by number: each number that the process may
// give a descriptor (below its limit of open files, and below 65536, past which no test
// opens one) asked of the system, so that the count needs no /proc.
inline std::vector<int> open_descriptors() {
  rlimit r{};
  const rlim_t limit = ::getrlimit(RLIMIT_NOFILE, &r) == 0 ? r.rlim_cur : 1024;
  const int end = static_cast<int>(std::min<rlim_t>(limit, 1 << 16));
  std::vector<int> fds;
  for (int fd = 0; fd < end; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) fds.push_back(fd);
  return fds;
}

// Reads all that comes from fd until its end (10 s at most between two reads).
inline std::string read_to_end(int fd) {
  std::string got;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

// True when all of s was written to fd.
inline bool write_whole(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A process of the test's own that waits on a named pipe for its other end, as another
// program does: to write its bytes into it (writer), or to read what comes (reader).
// Whoever opens the other end lets it go: a writer let go by an opening that closes at once
// dies of SIGPIPE or loses its bytes; a reader let go reads nothing.
class WaitingPeer {
 public:
  enum class Role { writer, reader };
  WaitingPeer(std::string fifo, Role role, std::string bytes = " 3 'Landscape A4'\n \n")
      : fifo_(std::move(fifo)), role_(role), bytes_(std::move(bytes)) {
    int side[2];
    if (::pipe2(side, O_CLOEXEC) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::alarm(60);
      ::close(side[0]);
      ::signal(SIGPIPE, SIG_DFL);
      const bool writer = role_ == Role::writer;
      const int fd = ::open(fifo_.c_str(), writer ? O_WRONLY : O_RDONLY);  // waits
      if (fd < 0) ::_exit(2);
      if (writer) ::_exit(write_whole(fd, bytes_) ? 0 : 3);
      ::_exit(write_whole(side[1], read_to_end(fd)) ? 0 : 4);
    }
    ::close(side[1]);
    told_ = side[0];
    // It waits once the system shows it in the opening of a named pipe (while it runs, it
    // shows nothing). A system that never shows where a process waits shows it asleep
    // there all the same: nothing else puts it to sleep before the other end is opened.
    // However late a loaded machine lets it come that far (a minute at most).
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int asleep_unshown = 0;
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
      const std::string w = wchan();
      if (w == kWaiting) return;
      asleep_unshown = (w.empty() || w == "0") && state() == 'S' ? asleep_unshown + 1 : 0;
      if (asleep_unshown == 3) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    shown_ = false;
  }
  ~WaitingPeer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (told_ >= 0) ::close(told_);
  }
  WaitingPeer(const WaitingPeer&) = delete;
  WaitingPeer& operator=(const WaitingPeer&) = delete;

  // True while it still waits in its opening: no one opened the other end meanwhile.
  bool waiting() {
    if (pid_ <= 0) return false;
    if (shown_) return wchan() == kWaiting;
    // Where the system does not show where it waits: asleep, and not ended. Let go, it is
    // woken at once and never sleeps again (a writer dies at its first write, a reader
    // meets the end), however late it comes to end.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return state() == 'S';
  }
  // The test opens the other end itself: true when all the bytes go through whole and the
  // peer ends well.
  bool whole() {
    if (pid_ <= 0) return false;
    std::string got;
    if (role_ == Role::writer) {
      const int fd = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return false;
      got = read_to_end(fd);
      ::close(fd);
    } else {
      const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO: none
      if (fd < 0) return false;
      const bool written = write_whole(fd, bytes_);
      ::close(fd);
      if (!written) return false;
      got = read_to_end(told_);
    }
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return got == bytes_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

 private:
  static constexpr const char* kWaiting = "wait_for_partner";
  std::string wchan() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/wchan");
    std::string w;
    std::getline(f, w);
    return w;
  }
  // Its state (R running, S asleep, ...), from /proc: after the command's name, in
  // parentheses; 0 where it cannot be read.
  char state() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/stat");
    std::string s;
    std::getline(f, s);
    const std::size_t at = s.rfind(") ");
    return at != std::string::npos && at + 2 < s.size() ? s[at + 2] : '\0';
  }
  std::string fifo_;
  Role role_;
  std::string bytes_;
  pid_t pid_ = -1;
  int told_ = -1;  // the reader's bytes, as it read them
  bool shown_ = true;  // the system shows where a process waits
  int status_ = 0;
};

// A process of the test's own that holds a write lease on a regular file, as a file server
// does for a client that caches the file, and gives it up when the system asks for it (the
// signal set with F_SETSIG), a while after, as such a holder does once it has written back
// what it cached.
class LeaseHolder {
 public:
  explicit LeaseHolder(const std::string& path) {
    int side[2];
    if (::pipe2(side, O_CLOEXEC) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(side[0]);
      sigset_t asked;
      sigemptyset(&asked);
      sigaddset(&asked, SIGUSR1);
      ::sigprocmask(SIG_BLOCK, &asked, nullptr);
      const int fd = ::open(path.c_str(), O_RDONLY);
      if (fd < 0 || ::fcntl(fd, F_SETSIG, SIGUSR1) != 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        (void)!::write(side[1], "n", 1);
        ::_exit(0);
      }
      (void)!::write(side[1], "l", 1);
      const timespec limit{30, 0};
      siginfo_t info{};
      if (::sigtimedwait(&asked, &info, &limit) != SIGUSR1) ::_exit(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ::_exit(::fcntl(fd, F_SETLEASE, F_UNLCK) == 0 ? 0 : 4);
    }
    ::close(side[1]);
    char c = 0;
    held_ = ::read(side[0], &c, 1) == 1 && c == 'l';
    ::close(side[0]);
    if (!held_ && pid_ > 0) {
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  ~LeaseHolder() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  LeaseHolder(const LeaseHolder&) = delete;
  LeaseHolder& operator=(const LeaseHolder&) = delete;

  // False where the machine gives no lease (leases off, a file system without them).
  bool held() const { return held_; }
  // True when it was asked to give its lease up, and did.
  bool given_up() {
    if (pid_ <= 0) return false;
    int st = 0;
    ::waitpid(pid_, &st, 0);
    pid_ = -1;
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace files_test
