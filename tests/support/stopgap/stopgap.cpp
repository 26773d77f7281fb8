// Preloaded into a program under test (LD_PRELOAD): raises SIGHUP once, at the moment the
// program is about to wait on its standard input while nothing can be read from it, just
// before the call that waits. A program that looks at its noted stop and then waits with
// the signal let in at any moment misses it and waits for ever; one that holds the signal
// back until the wait takes it ends at once.
//
// Every call through which the program can come to wait on descriptor 0 is covered: the
// poll calls, read, and the stream calls that refill an empty buffer (__uflow is what the
// inline getc of an optimised build calls; getc_unlocked and friends that of an
// unoptimised one). The standard headers that declare them are left out on purpose: some
// of them define these calls inline (stream.cpp looks into a stream's buffer).
//
// TORVANIK_STOPGAP_MARK names a file that is created when the signal is raised.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

struct _IO_FILE;

namespace {

struct PollFd {  // struct pollfd
  int fd;
  short events;
  short revents;
};
constexpr short kPollIn = 0x001;

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::atomic<bool> g_fired{false};

// Nothing can be read from descriptor 0 now, and it is not at its end either.
bool stdin_silent() {
  static const auto real_poll = next<int (*)(PollFd*, unsigned long, int)>("poll");
  PollFd p{0, kPollIn, 0};
  return real_poll && real_poll(&p, 1, 0) == 0;
}

void at_wait(int fd) {
  if (fd != 0 || g_fired.load() || !stdin_silent()) return;
  if (g_fired.exchange(true)) return;
  if (const char* mark = std::getenv("TORVANIK_STOPGAP_MARK")) {
    const int m = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (m >= 0) {
      static const auto real_close = next<int (*)(int)>("close");
      if (real_close) real_close(m);
    }
  }
  raise(SIGHUP);
}

void at_wait(const PollFd* fds, unsigned long n) {
  for (unsigned long i = 0; i < n; ++i) at_wait(fds[i].fd);
}

}  // namespace

extern "C" {

int stopgap_refill_fd(_IO_FILE* fp);

ssize_t read(int fd, void* buf, size_t n) {
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  at_wait(fd);
  return real(fd, buf, n);
}

ssize_t __read_chk(int fd, void* buf, size_t n, size_t buflen) {
  static const auto real = next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
  at_wait(fd);
  return real(fd, buf, n, buflen);
}

int poll(PollFd* fds, unsigned long n, int timeout) {
  static const auto real = next<int (*)(PollFd*, unsigned long, int)>("poll");
  at_wait(fds, n);
  return real(fds, n, timeout);
}

int ppoll(PollFd* fds, unsigned long n, const void* timeout, const void* mask) {
  static const auto real = next<int (*)(PollFd*, unsigned long, const void*, const void*)>("ppoll");
  at_wait(fds, n);
  return real(fds, n, timeout, mask);
}

int __uflow(_IO_FILE* fp) {
  static const auto real = next<int (*)(_IO_FILE*)>("__uflow");
  at_wait(stopgap_refill_fd(fp));
  return real(fp);
}

int getc_unlocked(_IO_FILE* fp) {
  static const auto real = next<int (*)(_IO_FILE*)>("getc_unlocked");
  at_wait(stopgap_refill_fd(fp));
  return real(fp);
}

int getc(_IO_FILE* fp) {
  static const auto real = next<int (*)(_IO_FILE*)>("getc");
  at_wait(stopgap_refill_fd(fp));
  return real(fp);
}

int fgetc(_IO_FILE* fp) {
  static const auto real = next<int (*)(_IO_FILE*)>("fgetc");
  at_wait(stopgap_refill_fd(fp));
  return real(fp);
}

}  // extern "C"
