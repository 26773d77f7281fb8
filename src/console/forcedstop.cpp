#include "console/forcedstop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "console/runstop.h"

namespace torvanik {

namespace {

volatile std::sig_atomic_t g_signal = 0;
bool g_console_lost = false;

// The handler only notes the signal; the stop itself is made outside it.
extern "C" void note_stop_signal(int sig) {
  if (g_signal == 0) g_signal = sig;
}

}  // namespace

void guard_run_start() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int nfd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (nfd >= 0 && nfd != fd) {
      dup2(nfd, fd);
      close(nfd);
    }
  }
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &sa, nullptr);
  // No SA_RESTART: a read waiting for the keyboard returns, and the run stops at once.
  sa.sa_handler = note_stop_signal;
  sa.sa_flags = 0;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &sa, nullptr);
  }
}

int stop_signal() { return g_signal; }

void note_console_lost() { g_console_lost = true; }
bool console_lost() { return g_console_lost; }

void forced_stop_point() {
  if (const int sig = g_signal) throw RunStop{128 + sig, RunStop::quiet};
  if (g_console_lost) throw RunStop{1, RunStop::quiet};
}

void forced_stop_reset() {
  g_signal = 0;
  g_console_lost = false;
}

}  // namespace torvanik
