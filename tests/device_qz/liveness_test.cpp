// The parts of the window's liveness code that need no display: the display name read
// once for all its uses, the helper threads that never take a stop signal, the words of
// each loss, and what tells that the server has sent something on a dial under way.
#include "platform/window/liveness.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

// Every thread of this test program is made through here (the standard library's threads
// included), and runs first_line before its own first line: there it reads the signal
// mask it was made with, before anything it runs could change it.
namespace {
std::atomic<bool> g_watch_next{false};  // read the mask of the next thread made
std::atomic<bool> g_first_read{false};
sigset_t g_first_mask;
struct Start {
  void* (*fn)(void*);
  void* arg;
};
void* first_line(void* p) {
  const Start s = *static_cast<Start*>(p);
  delete static_cast<Start*>(p);
  bool watch = true;
  if (g_watch_next.compare_exchange_strong(watch, false)) {
    pthread_sigmask(SIG_SETMASK, nullptr, &g_first_mask);
    g_first_read = true;
  }
  return s.fn(s.arg);
}
}  // namespace

extern "C" int pthread_create(pthread_t* t, const pthread_attr_t* attr, void* (*fn)(void*),
                              void* arg) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Create make = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  if (!make) return EAGAIN;
  Start* s = new Start{fn, arg};
  const int e = make(t, attr, first_line, s);
  if (e != 0) delete s;
  return e;
}

namespace {

using torvanik::window::DisplayName;

// The host runs to the last colon and the protocol to the last slash before it, as the X
// library reads them: an IPv6 address holds colons of its own, and loses its brackets.
TEST(DisplayName, WhereTheServerListensAndTheScreen) {
  struct Case {
    const char* name;
    int number, screen;
    bool local;
    int port;
    const char* without_screen;
    const char* protocol;
    const char* host;
  };
  const Case cases[] = {
      {":0", 0, -1, true, 6000, ":0", "", ""},
      {":12.1", 12, 1, true, 6012, ":12", "", ""},
      {"unix:3.0", 3, 0, true, 6003, "unix:3", "", "unix"},
      {"unix/:7", 7, -1, true, 6007, "unix/:7", "unix", ""},
      {"localhost:10.0", 10, 0, false, 6010, "localhost:10", "", "localhost"},
      {"127.0.0.1:200", 200, -1, false, 6200, "127.0.0.1:200", "", "127.0.0.1"},
      {"tcp/host.example:4.2", 4, 2, false, 6004, "tcp/host.example:4", "tcp", "host.example"},
      {"my.host:5", 5, -1, false, 6005, "my.host:5", "", "my.host"},
      {"[::1]:3", 3, -1, false, 6003, "[::1]:3", "", "::1"},
      {"tcp/[::1]:3.1", 3, 1, false, 6003, "tcp/[::1]:3", "tcp", "::1"},
      {"::1:4", 4, -1, false, 6004, "::1:4", "", "::1"},
      {"fe80::1:2", 2, -1, false, 6002, "fe80::1:2", "", "fe80::1"},
      {"a/b/c:5", 5, -1, false, 6005, "a/b/c:5", "a/b", "c"},
      {"host::9", 9, -1, false, 6009, "host::9", "", "host:"},  // DECnet: the last colon counts
      {":1.", 1, -1, true, 6001, ":1.", "", ""},                  // a dot with no screen after it
      {":1.x", 1, -1, true, 6001, ":1.x", "", ""},                // a screen that is no number
      {":2.99999999", 2, -1, true, 6002, ":2.99999999", "", ""},  // beyond any screen
      {"nodisplay", -1, -1, false, 0, "nodisplay", "", ""},
      {":", -1, -1, false, 0, ":", "", ""},
      {":x", -1, -1, false, 0, ":x", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayName d(c.name);
    EXPECT_EQ(d.number, c.number);
    EXPECT_EQ(d.screen, c.screen);
    EXPECT_EQ(d.local, c.local);
    EXPECT_EQ(d.port, c.port);
    EXPECT_EQ(d.without_screen, c.without_screen);
    if (c.number >= 0) {
      EXPECT_EQ(d.unix_name, "/tmp/.X11-unix/X" + std::to_string(c.number));
      EXPECT_EQ(d.protocol, c.protocol);
      EXPECT_EQ(d.host, c.host);
    }
  }
}

// A helper thread is made with the stop signals and SIGPIPE blocked (not blocked by its
// first lines: a signal could come before them), and its maker's mask is as it was.
TEST(Helpers, StartWithTheStopSignalsBlocked) {
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  g_first_read = false;
  g_watch_next = true;
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  sigset_t seen;
  sigemptyset(&seen);
  torvanik::window::start_helper([&] {
    sigset_t mine;
    pthread_sigmask(SIG_SETMASK, nullptr, &mine);
    std::lock_guard<std::mutex> g(m);
    seen = mine;
    done = true;
    cv.notify_one();
  });
  {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return done; });
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    EXPECT_EQ(sigismember(&seen, sig), 1) << "signal " << sig << " not blocked in the helper";
  ASSERT_TRUE(g_first_read) << "the helper was not made through pthread_create";
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    EXPECT_EQ(sigismember(&g_first_mask, sig), 1)
        << "signal " << sig << " not blocked when the helper was made";
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << "signal " << sig;
}

// The words of each loss, as the frames of a lost or unopened window give them.
TEST(Losses, EachLossIsToldInItsOwnWords) {
  using torvanik::window::Loss;
  using torvanik::window::loss_text;
  struct Case {
    Loss why;
    int err;
    const char* said;
  };
  const Case cases[] = {
      {Loss::silence, 0, "display :7 does not answer"},
      {Loss::too_slow, 0, "display :7 answers too slowly"},
      {Loss::stop, 0, "the connection to display :7 was given up: the run is stopped"},
      {Loss::destroyed, 0, "the plot window was closed by another program"},
      {Loss::connection, ECONNRESET, "the connection to display :7 was lost (Connection reset by peer)"},
      {Loss::connection, EPIPE, "the connection to display :7 was lost (Broken pipe)"},
      // An errno left over from an earlier call is not the connection's.
      {Loss::connection, ENOENT, "the connection to display :7 was lost"},
      {Loss::connection, 0, "the connection to display :7 was lost"},
  };
  for (const Case& c : cases) EXPECT_EQ(loss_text(c.why, ":7", c.err), c.said);
}

// The looks at an opening's sockets, one after another, and whether the server has been
// heard on the dial under way after each: bytes received (TCP) or waiting, or a wake of
// the dialling thread between two looks that find it in the same wait (it read what came
// and waits for more). Its other wakes are its own: going to wait, a read of a file, a
// stop and continue of the program (after which it waits in the kernel's restart of the
// call, a wait of 0), or wakes where its wait is not known. A new set of sockets (the next
// dial) is not heard until it moves itself; no socket, no dial.
TEST(DialHeard, TheServersBytesOnTheDialUnderWay) {
  using torvanik::window::LinkMarks;
  // A look: the sockets (the sum of their inodes), the bytes received, the bytes waiting,
  // the dialling thread's wakes, and its wait.
  const auto look = [](unsigned long long sockets, unsigned long long received, int in,
                       unsigned long long wakes, unsigned long long wait) {
    LinkMarks m{0, 0, received, 0, 0, wakes, sockets};
    m.in = in;
    return std::make_pair(m, wait);
  };
  const unsigned long long poll = 0x51, other = 0x77;
  struct Case {
    const char* what;
    std::vector<std::pair<LinkMarks, unsigned long long>> looks;
    bool heard;
  } cases[] = {
      {"no socket", {look(0, 0, 0, 5, poll), look(0, 0, 0, 9, poll)}, false},
      {"a dial that goes to wait (a wake, then the same wait)",
       {look(8, 0, 0, 5, 0), look(8, 0, 0, 6, poll), look(8, 0, 0, 6, poll)}, false},
      {"a wake in the same wait", {look(8, 0, 0, 5, poll), look(8, 0, 0, 6, poll)}, true},
      {"a file read, then the wait", {look(8, 0, 0, 5, other), look(8, 0, 0, 7, poll)}, false},
      {"a stop and continue (the call restarted)",
       {look(8, 0, 0, 5, poll), look(8, 0, 0, 7, 0), look(8, 0, 0, 7, 0)}, false},
      {"two stops and continues", {look(8, 0, 0, 5, poll), look(8, 0, 0, 7, 0), look(8, 0, 0, 9, 0)},
       false},
      {"a wake in the same wait after a stop",
       {look(8, 0, 0, 5, poll), look(8, 0, 0, 7, 0), look(8, 0, 0, 8, poll), look(8, 0, 0, 9, poll)},
       true},
      {"bytes received over TCP", {look(8, 0, 0, 5, 0), look(8, 120, 0, 5, 0)}, true},
      {"bytes received before the first look", {look(8, 120, 0, 5, 0)}, true},
      {"bytes waiting to be read", {look(8, 0, 0, 5, poll), look(8, 0, 32, 5, poll)}, true},
      {"the dial heard, then the next one made", {look(8, 120, 0, 5, 0), look(9, 0, 0, 9, poll)},
       false},
      {"the wakes before the next one's first look",
       {look(8, 0, 0, 5, poll), look(9, 0, 0, 9, poll)}, false},
      {"the next one heard in its own wait",
       {look(8, 0, 0, 5, poll), look(9, 0, 0, 9, poll), look(9, 0, 0, 10, poll)}, true},
      {"the dial heard, then its connection closed",
       {look(8, 120, 0, 5, 0), look(0, 0, 0, 9, 0)}, false},
  };
  for (const Case& c : cases) {
    torvanik::window::DialHeard d;
    for (const auto& [m, wait] : c.looks) d.look(m, wait);
    EXPECT_EQ(d.heard(), c.heard) << c.what;
  }
}

}  // namespace
