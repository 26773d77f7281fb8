// An X server of the test's own (Xvfb on a display number of its own), for the tests of
// the window layer that kill, stop or read back their server: no window of a test running
// alongside shares its screen.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

extern char** environ;

namespace qztest {

// An Xvfb of the test's own, on a display number drawn at random far above those that
// servers choose for themselves (as tests/support/own_xserver.sh does): servers of tests
// running alongside that each chose the lowest free number could meet on one, and the
// loser end while a test used it. DISPLAY names it while the object lives. It does not
// reset when its last client leaves: a reset on a loaded machine is silent for seconds.
// Killed, it leaves nothing behind: the socket file that a killed server leaves in
// /tmp/.X11-unix is removed, while it is still the one that the server made (another
// server may have taken the number since and made its own there); a server that says its
// number on a descriptor (-displayfd) makes no lock file.
class OwnServer {
 public:
  explicit OwnServer(const char* screen = "800x600x24") {
    // One draw for the process: servers made one after another draw other numbers.
    static std::mt19937 draw(std::random_device{}());
    std::string num;
    for (int attempt = 0; attempt < 20 && num.empty(); ++attempt) {
      const std::string want = std::to_string(1000 + draw() % 30000);
      if (access(("/tmp/.X11-unix/X" + want).c_str(), F_OK) == 0 ||
          access(("/tmp/.X" + want + "-lock").c_str(), F_OK) == 0)
        continue;
      num = start(":" + want, screen);
    }
    if (num.empty()) return;
    const char* old = std::getenv("DISPLAY");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("DISPLAY", (":" + num).c_str(), 1);
    ok_ = true;
  }
  ~OwnServer() {
    kill_now();
    if (had_)
      setenv("DISPLAY", old_.c_str(), 1);
    else if (ok_)
      unsetenv("DISPLAY");
  }
  bool ok() const { return ok_; }
  void stop() { kill(pid_, SIGSTOP); }
  void kill_now() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    struct stat now;
    if (!socket_.empty() && lstat(socket_.c_str(), &now) == 0 && same_file(now, made_))
      unlink(socket_.c_str());
    socket_.clear();
  }

 private:
  // Xvfb on display `name`: its number once it is ready ("" where it could not start, the
  // number being taken meanwhile).
  std::string start(const std::string& name, const char* screen) {
    int p[2];
    if (pipe(p) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, p[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(p[1]);
    const char* argv[] = {"Xvfb",  name.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
                          "-noreset", "-screen", "0", screen, nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &fa, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(p[1]);
    std::string num;
    char c;
    while (pid_ > 0 && read(p[0], &c, 1) == 1 && c != '\n') num.push_back(c);
    close(p[0]);
    if (!num.empty()) {
      // The socket file as the server made it: a file made there later is another's.
      socket_ = "/tmp/.X11-unix/X" + num;
      if (lstat(socket_.c_str(), &made_) != 0) socket_.clear();
    }
    if (num.empty()) kill_now();
    return num;
  }
  static bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
  }

  pid_t pid_ = -1;
  std::string socket_;  // the server's socket file, as it made it (made_)
  struct stat made_ {};
  bool ok_ = false;
  bool had_ = false;
  std::string old_;
};

}  // namespace qztest
