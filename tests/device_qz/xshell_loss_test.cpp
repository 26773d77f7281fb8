// The X11 shell on an X server of the test's own that dies or stops answering under an
// open window: every call returns at once, the loss is told once, and nothing ever
// waits on the dead connection. Skipped where Xvfb is not installed.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "own_server.h"
#include "platform/window/painter.h"
#include "platform/window/xshell.h"

extern char** environ;

namespace {

using torvanik::window::Painter;
using torvanik::window::Rect;
using torvanik::window::Region;
using torvanik::window::XShell;
using Clock = std::chrono::steady_clock;
using qztest::OwnServer;

long long ms_since(Clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}
long long ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

std::atomic<int> g_stop{0};
int stop_probe() {
  return g_stop.load();
}
extern "C" void note_hup(int sig) {
  g_stop = sig;
}

class ShellLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<OwnServer>();
    ASSERT_TRUE(server_->ok()) << "no X server could be started";
    g_stop = 0;
    // As in the program: a write to a dead connection fails, it does not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    XShell::set_stop_probe(stop_probe);
    std::string why;
    ASSERT_TRUE(shell_.connect(why)) << why;
    ASSERT_TRUE(shell_.create({50, 50, 350, 450}, "loss", painter_, why)) << why;
  }
  void TearDown() override {
    shell_.dispose();
    XShell::set_stop_probe(nullptr);
    server_.reset();
  }
  std::unique_ptr<OwnServer> server_;
  Painter painter_{400, 300};
  XShell shell_;
};

TEST_F(ShellLoss, KilledServerIsGivenUpAtOnceByEveryCall) {
  server_->kill_now();
  const auto t0 = Clock::now();
  painter_.fill_rect(0, 0, 100, 100);
  shell_.synchronize();
  shell_.flush();
  std::string why;
  ASSERT_TRUE(shell_.lost(why));
  EXPECT_NE(why.find("was lost"), std::string::npos) << why;
  EXPECT_FALSE(shell_.is_open());
  EXPECT_EQ(shell_.bounds(Region::content).bottom, 0);
  // A wait for input no longer looks at the connection: it returns when input is there.
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(write(p[1], "x\n", 2), 2);
  shell_.wait_readable(p[0]);
  close(p[0]);
  close(p[1]);
  shell_.dispose();
  EXPECT_LT(ms_since(t0), 2000);
}

TEST_F(ShellLoss, LossMetWhileWaitingForInputEndsNoWait) {
  // The server dies while the program waits at the console: the wait goes on for the
  // input alone, and returns when the input comes.
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  Clock::time_point written;
  std::thread feeder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server_->kill_now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    written = Clock::now();
    (void)!write(p[1], "x\n", 2);
  });
  shell_.wait_readable(p[0]);
  const auto returned = Clock::now();
  feeder.join();
  // Back once the input came (it waited for nothing else).
  EXPECT_LT(ms_between(written, returned), 2500);
  EXPECT_TRUE(shell_.lost());
  close(p[0]);
  close(p[1]);
}

TEST_F(ShellLoss, StopGivesUpAServerThatStoppedAnswering) {
  server_->stop();
  // The flush waits for the silent server's answer until the stop comes.
  Clock::time_point stopped;
  std::thread stopper([&stopped] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stopped = Clock::now();
    g_stop = SIGTERM;
  });
  for (int i = 0; i < 20 && !shell_.lost(); ++i) {
    painter_.fill_rect(0, 0, 400, 300);
    shell_.flush();
  }
  const auto given_up = Clock::now();
  stopper.join();
  EXPECT_TRUE(shell_.lost());
  EXPECT_LT(ms_between(stopped, given_up), 1200) << "the stop was not taken at once";
  std::string why;
  shell_.lost(why);
  EXPECT_NE(why.find("given up"), std::string::npos) << why;
  shell_.dispose();
  EXPECT_LT(ms_since(stopped), 1200) << "the disposal waited on the silent server";
}

TEST_F(ShellLoss, StopSignalEndsTheWaitForInput) {
  // No input ever comes; a stop signal during the wait ends it (the reader then ends
  // the run), also one that came just before the wait.
  struct sigaction sa {
  }, old{};
  sa.sa_handler = note_hup;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGHUP, &sa, &old);
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  const pthread_t self = pthread_self();
  Clock::time_point signalled;
  std::thread signaller([self, &signalled] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    signalled = Clock::now();
    pthread_kill(self, SIGHUP);
  });
  shell_.wait_readable(p[0]);
  const auto returned = Clock::now();
  signaller.join();
  EXPECT_EQ(g_stop.load(), SIGHUP);
  EXPECT_LT(ms_between(signalled, returned), 800) << "the stop did not end the wait";
  const auto t1 = Clock::now();
  shell_.wait_readable(p[0]);  // the stop is noted already: no wait
  EXPECT_LT(ms_since(t1), 200);
  sigaction(SIGHUP, &old, nullptr);
  close(p[0]);
  close(p[1]);
}

TEST_F(ShellLoss, WindowDestroyedByAnotherProgramIsGivenUpAtOnce) {
  // Another client destroys the window: the shell tells it so, at its next wait for input
  // or at the flush of what was drawn, and never waits for answers that cannot come.
  struct Case {
    const char* where;
    bool at_console;
  } cases[] = {{"at the console", true}, {"in a flush", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    if (!shell_.is_open()) {
      std::string why;
      ASSERT_TRUE(shell_.connect(why)) << why;
      ASSERT_TRUE(shell_.create({50, 50, 350, 450}, "loss", painter_, why)) << why;
    }
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, shell_.window_id());
    XSync(other, False);
    XCloseDisplay(other);
    // From the window's destruction, or, at the console, from the input that ends the wait.
    auto t0 = Clock::now();
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    if (c.at_console) {
      // The input comes late: the loss is found while the program waits for it.
      std::thread feeder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        t0 = Clock::now();
        (void)!write(p[1], "x\n", 2);
      });
      shell_.wait_readable(p[0]);
      feeder.join();
    } else {
      painter_.fill_rect(0, 0, 400, 300);
      shell_.flush();
    }
    close(p[0]);
    close(p[1]);
    std::string why;
    EXPECT_TRUE(shell_.lost(why));
    EXPECT_EQ(why, "the plot window was closed by another program");
    EXPECT_FALSE(shell_.is_open());
    shell_.dispose();
    EXPECT_LT(ms_since(t0), c.at_console ? 1500 : 2000);
  }
}

TEST(ShellOpening, ServerKilledWhileTheWindowIsMadeAgainAndAgain) {
  // The server dies at some moment of the window's making; a new server takes the same
  // display, and the next window meets the same. Each failed opening lets its display go
  // whole, once: the sanitizers see any memory freed twice or left behind (the extension
  // library of shared memory, once used here, freed its record of a display lost in its
  // set-up, and closing freed it again).
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  std::signal(SIGPIPE, SIG_IGN);
  unsigned seed = 47;
  long long making_us = 0;  // how long a making takes here, from the first round
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    OwnServer server;
    ASSERT_TRUE(server.ok());
    XShell shell;
    Painter painter(400, 300);
    std::string why;
    ASSERT_TRUE(shell.connect(why)) << why;
    // After the first round, the kill comes at a moment drawn over the whole making.
    const long long us = round == 0 ? -1 : rand_r(&seed) % (making_us + 1);
    // From the start (the first round), or from the kill: every call returns at once then.
    auto t0 = Clock::now();
    std::thread killer([&] {
      if (us < 0) return;
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      t0 = Clock::now();
      server.kill_now();
    });
    const bool made = shell.create({50, 50, 350, 450}, "loss", painter, why);
    killer.join();
    if (round == 0) {
      ASSERT_TRUE(made) << why;
      making_us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
    }
    if (made) {
      painter.fill_rect(0, 0, 100, 100);
      shell.flush();
    }
    shell.dispose();
    EXPECT_LT(ms_since(t0), 3000);
  }
}

}  // namespace
