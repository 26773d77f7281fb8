// The parts of the window's liveness code that need no display: the display name read
// once for all its uses, and the helper threads that never take a stop signal.
#include "platform/window/liveness.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>

namespace {

using torvanik::window::DisplayName;

TEST(DisplayName, WhereTheServerListensAndTheScreen) {
  struct Case {
    const char* name;
    int number, screen;
    bool local;
    int port;
    const char* without_screen;
  };
  const Case cases[] = {
      {":0", 0, -1, true, 6000, ":0"},
      {":12.1", 12, 1, true, 6012, ":12"},
      {"unix:3.0", 3, 0, true, 6003, "unix:3"},
      {"unix/:7", 7, -1, true, 6007, "unix/:7"},
      {"localhost:10.0", 10, 0, false, 6010, "localhost:10"},
      {"127.0.0.1:200", 200, -1, false, 6200, "127.0.0.1:200"},
      {"tcp/host.example:4.2", 4, 2, false, 6004, "tcp/host.example:4"},
      {"my.host:5", 5, -1, false, 6005, "my.host:5"},
      {"[::1]:3", 3, -1, false, 6003, "[::1]:3"},
      {"host::9", 9, -1, false, 6009, "host::9"},         // DECnet: the last colon counts
      {":1.", 1, -1, true, 6001, ":1."},                  // a dot with no screen after it
      {":1.x", 1, -1, true, 6001, ":1.x"},                // a screen that is no number
      {":2.99999999", 2, -1, true, 6002, ":2.99999999"},  // beyond any screen
      {"nodisplay", -1, -1, false, 0, "nodisplay"},
      {":", -1, -1, false, 0, ":"},
      {":x", -1, -1, false, 0, ":x"},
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
    }
  }
}

// A helper thread has the stop signals and SIGPIPE blocked from its first line on, and
// its maker's mask is as it was.
TEST(Helpers, StartWithTheStopSignalsBlocked) {
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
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
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << "signal " << sig;
}

}  // namespace
