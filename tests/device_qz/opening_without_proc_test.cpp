// The opening of a display given up in a process that has no /proc, where the opening's
// sockets cannot be found among the process's descriptors: it leaves its dial at once,
// waiting for none that it could not end; with /proc, it ends its dial as it gives up.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "display_socket.h"
#include "own_process.h"
#include "platform/window/opening.h"

namespace {

using Clock = std::chrono::steady_clock;

// The exit status of a child whose /proc could not be taken away: the case is skipped.
constexpr int kNoOwnMounts = 77;

// The connection waiting in the queue of listening socket `fd` was ended by its client
// within a second: all it sent, then its end.
bool ended_by_client(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 1000) != 1) return false;
  const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (c < 0) return false;
  const auto until = Clock::now() + std::chrono::seconds(1);
  bool ended = false;
  char buf[256];
  while (!ended && Clock::now() < until) {
    pollfd q{c, POLLIN, 0};
    if (::poll(&q, 1, 100) != 1) continue;
    const ssize_t n = ::recv(c, buf, sizeof buf, 0);
    ended = n == 0;
    if (n < 0) break;
  }
  ::close(c);
  return ended;
}

}  // namespace

// A display whose server takes no connection (each one waits in its queue, its set-up
// sent and unread, as a server that hangs): the opening is given up when its silence (1 s
// here) has passed, and returns within a few looks after it, with /proc and without.
// With /proc its connection is found and shut down (the server reads its end) before it
// returns; without /proc it waits for no dial that it cannot end. Each case runs in a
// process of its own (skipped where /proc cannot be taken away).
TEST(OpeningWithoutProc, OpeningGivenUpWaitsForNoDialItCannotEnd) {
  struct Case {
    const char* what;
    bool proc;
  } cases[] = {{"with /proc", true}, {"without /proc", false}};
  constexpr double kSilence = 1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qztest::DisplaySocket d =
        qztest::DisplaySocket::listen_from(500 + static_cast<int>(getpid() % 90), 90);
    const qztest::ClosedAtEnd end{d};
    ASSERT_GE(d.fd, 0) << "no free display number";
    const int code = files_test::in_child([&] {
      ::alarm(20);
      if (!c.proc && !files_test::without_proc()) return kNoOwnMounts;
      std::string why;
      const auto began = Clock::now();
      void* opened = torvanik::window::open_display(d.display, std::chrono::seconds(1),
                                                    std::chrono::seconds(20), why);
      const double took = std::chrono::duration<double>(Clock::now() - began).count();
      std::printf("%s: given up after %.2f s (%s)\n", c.what, took, why.c_str());
      if (opened) return 2;
      if (why != "display " + d.display + " does not answer") return 3;
      if (took < kSilence - 0.05) return 4;  // before the silence had passed
      if (took > kSilence + 0.5) return 5;   // it waited for its dial
      if (c.proc && !ended_by_client(d.fd)) return 6;
      return 0;
    });
    if (code == kNoOwnMounts) {
      std::printf("%s: skipped, no mount namespace of the test's own\n", c.what);
      continue;
    }
    EXPECT_EQ(code, 0) << "2: opened, 3: another reason, 4: given up early, 5: given up late, "
                          "6: its connection not ended";
  }
}
