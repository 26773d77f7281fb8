// The wait for console input and the stop signals: a stop that is noted before the wait,
// or that is pending at its entry (come just after the last look), ends the wait at once;
// the wait otherwise returns as soon as its descriptor can be read or is at its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "console/fmtio.h"
#include "console/forcedstop.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using files_test::TempDir;

namespace {

using Clock = std::chrono::steady_clock;

// Writes the text to the descriptor after a delay (3 s by default) unless dismissed
// first: a wait that missed its stop is then given input, so that the test fails instead
// of hanging. The thread takes no signal.
class Rescue {
 public:
  Rescue(int fd, const char* text, std::chrono::milliseconds after = std::chrono::seconds(3))
      : fd_(fd), text_(text) {
    thread_ = std::thread([this, after] {
      sigset_t all;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, nullptr);
      const auto until = Clock::now() + after;
      while (!done_ && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!done_) {
        released_ = true;
        (void)!write(fd_, text_.data(), text_.size());
      }
    });
  }
  ~Rescue() { dismiss(); }
  // True when the rescue had to give input.
  bool dismiss() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return released_;
  }

 private:
  int fd_;
  std::string text_;
  std::atomic<bool> done_{false}, released_{false};
  std::thread thread_;
};

struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    close(fd[0]);
    if (fd[1] >= 0) close(fd[1]);
  }
};

struct Held {  // a stop signal held back by the caller, raised: pending at the wait's entry
  sigset_t set, old;
  explicit Held(int sig) {
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old);
    std::raise(sig);
  }
  ~Held() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
};

class StopWait : public ::testing::Test {
 protected:
  void SetUp() override {
    guard_run_start();
    forced_stop_reset();
  }
  void TearDown() override {
    forced_stop_reset();
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) std::signal(s, SIG_DFL);
  }
};

}  // namespace

TEST_F(StopWait, ReturnsWhenTheInputCanBeReadOrIsAtItsEnd) {
  {
    Pipe p;
    ASSERT_EQ(write(p.fd[1], "a\n", 2), 2);
    const auto t0 = Clock::now();
    wait_input_or_stop(p.fd[0]);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
  }
  {
    Pipe p;  // a wait on a pipe at its end cannot miss it: no rescue
    close(p.fd[1]);
    p.fd[1] = -1;
    const auto t0 = Clock::now();
    wait_input_or_stop(p.fd[0]);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
  }
  {
    // Input that comes during the wait ends it.
    Pipe p;
    Rescue late(p.fd[1], "b\n", std::chrono::milliseconds(100));
    wait_input_or_stop(p.fd[0]);
    EXPECT_TRUE(late.dismiss());
  }
  EXPECT_EQ(stop_signal(), 0);
}

TEST_F(StopWait, AStopNotedOrPendingAtTheEntryEndsTheWaitAtOnce) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (bool pending : {false, true}) {
      SCOPED_TRACE("signal " + std::to_string(sig) + (pending ? ", pending" : ", noted"));
      forced_stop_reset();
      Pipe p;  // silent and open
      Rescue rescue(p.fd[1], "x");
      const auto t0 = Clock::now();
      if (pending) {
        Held h(sig);
        EXPECT_EQ(stop_signal(), 0);  // not seen before the wait
        wait_input_or_stop(p.fd[0]);
      } else {
        std::raise(sig);
        wait_input_or_stop(p.fd[0]);
      }
      EXPECT_FALSE(rescue.dismiss()) << "the wait missed the stop";
      EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
      EXPECT_EQ(stop_signal(), sig);
    }
  }
}

TEST_F(StopWait, AReadOfTheConsoleTakesAStopPendingAtItsWait) {
  // A unit read from a pipe that stays silent, as the keyboard that nobody answers.
  TempDir dir;
  const std::string fifo = dir.file("in.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int keep = open(fifo.c_str(), O_RDWR);  // a writer that never writes
  ASSERT_GE(keep, 0);
  files_test::Console con("");
  ASSERT_TRUE(unit_open(12, fifo, UnitMode::read));
  Rescue rescue(keep, "late\n");
  std::string line;
  int status = -1;
  {
    Held h(SIGHUP);
    try {
      rline(12, line);
    } catch (const RunStop& s) {
      status = s.status;
    }
  }
  EXPECT_FALSE(rescue.dismiss()) << "the read waited past the stop";
  EXPECT_EQ(status, 129);
  unit_close(12);
  close(keep);
}
