#include "console/forcedstop.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "console/runstop.h"

namespace torvanik {

namespace {

// Set only by the handler, read by the main thread and by helper threads (the window's),
// which give up what they wait for when a stop came.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "the stop signal is noted inside a signal handler");
bool g_console_lost = false;
int g_console_errno = 0;  // of the first console write that failed
bool g_console_reported = false;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler only notes the signal (the first one counts); the stop itself is made
// outside it.
extern "C" void note_stop_signal(int sig) {
  int none = 0;
  g_signal.compare_exchange_strong(none, sig);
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
  // A file that grows past the size limit of the process: the write fails with EFBIG and
  // the file is reported as not written whole, instead of the run being killed mid-page.
  sigaction(SIGXFSZ, &sa, nullptr);
  // No SA_RESTART: a read waiting for the keyboard returns, and the run stops at once.
  sa.sa_handler = note_stop_signal;
  sa.sa_flags = 0;
  for (int s : kStopSignals) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &sa, nullptr);
  }
}

int stop_signal() { return g_signal.load(); }

void wait_input_or_stop(int fd) {
  sigset_t stops, old, inside;
  sigemptyset(&stops);
  for (int s : kStopSignals) sigaddset(&stops, s);
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    // The stop signals are held back from the look at the noted stop until the wait lets
    // them in: one that comes in between is taken by the wait, which then returns.
    pthread_sigmask(SIG_BLOCK, &stops, &old);
    if (g_signal.load() != 0) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      return;
    }
    inside = old;
    for (int s : kStopSignals) sigdelset(&inside, s);
    const int n = ppoll(&p, 1, nullptr, &inside);
    const int err = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (n >= 0 || err != EINTR) return;  // ready, at its end or broken: the read tells
  }
}

void note_console_lost() {
  if (!g_console_lost) g_console_errno = errno;
  g_console_lost = true;
}
bool console_lost() { return g_console_lost; }
int console_error() { return g_console_lost ? g_console_errno : 0; }

bool report_console_lost() {
  if (!g_console_lost && (std::fflush(stdout) != 0 || std::ferror(stdout))) note_console_lost();
  if (!g_console_lost) return false;
  if (g_console_reported) return true;
  g_console_reported = true;
  std::string line = program_invocation_short_name;
  line += ": standard output could not be written";
  if (g_console_errno != 0) {
    line += ": ";
    line += std::strerror(g_console_errno);
  }
  line += '\n';
  // Standard error may be gone as well: nothing more can be done then.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t k = ::write(2, line.data() + done, line.size() - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += static_cast<std::size_t>(k);
  }
  return true;
}

void forced_stop_point() {
  if (const int sig = g_signal.load()) throw RunStop{128 + sig, RunStop::quiet};
  if (g_console_lost) throw RunStop{1, RunStop::quiet};
}

void forced_stop_reset() {
  g_signal.store(0);
  g_console_lost = false;
  g_console_errno = 0;
  g_console_reported = false;
}

}  // namespace torvanik
