// Displays reached through slow links, on an X server of the test's own and a link of the
// test (test_link.h) on a Unix socket, without shared memory (the path of a distant
// display), so that the pictures go out as requests. Such a display is slow, not lost:
//  - a link that takes the requests only at its own rate: the program's writes block, for
//    longer than the silence allowed, while the link drains them; only what moves on the
//    socket while the X library waits to write tells that the link lives, and the waits
//    after such a write time the silence from it;
//  - a link that takes all at once and passes it on at 2,000 bytes/s: the requests on
//    their way are kept to what the link passes in a few seconds, whatever it shows while
//    its buffer is empty, and whatever waits to be sent; at 1,000 bytes/s, a rectangle of
//    pixels that takes longer than the silence on the link goes out in bands of rows;
//  - a server whose answer comes one byte at a time: only the wakes of the thread that
//    waits for it tell that it answers.
// Skipped where Xvfb is not installed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "own_server.h"
#include "platform/window/painter.h"
#include "platform/window/xshell.h"
#include "test_link.h"

namespace {

using Clock = std::chrono::steady_clock;
using qztest::OwnServer;
using qztest::TestLink;
using torvanik::window::Painter;
using torvanik::window::Rect;
using torvanik::window::Region;
using torvanik::window::XShell;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Vertical stripes of a pixel over the rows [top, top + h) of the image (y downwards):
// every tile that they meet goes out as pixels. `shift` changes their colours.
void stripes(Painter& painter, int top, int h, int w, int shift) {
  for (int x = 0; x < w; ++x) {
    painter.set_fill_rgb(((x + shift) % 7) / 7.0, ((x + shift) % 5) / 5.0, ((x + shift) % 3) / 3.0,
                         1);
    painter.fill_rect(x, painter.height() - top - h, 1, h);
  }
}

// An X server of the test's own, the link to it, and the shell through the link, with
// no shared memory: set the link up (`link_`), make the picture (`painter`), then `open`.
class OverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<OwnServer>();
    ASSERT_TRUE(server_->ok()) << "no X server could be started";
    link_ = std::make_unique<TestLink>(std::getenv("DISPLAY"));
  }
  ~OverLink() override { XShell::offer_shared_memory(true); }
  Painter& painter(int w, int h) {
    painter_ = std::make_unique<Painter>(w, h);
    return *painter_;
  }
  // Starts the link, connects through it and makes the window of the painter's size.
  void open(const char* title) {
    link_->start();
    ASSERT_FALSE(link_->display().empty()) << "no free display number for the link";
    setenv("DISPLAY", link_->display().c_str(), 1);
    XShell::offer_shared_memory(false);
    ASSERT_TRUE(painter_->ok());
    ASSERT_TRUE(shell_.connect(why_)) << why_;
    made_ = shell_.create({40, 30, 40 + painter_->height(), 30 + painter_->width()}, title,
                          *painter_, why_);
  }
  // Opens a window of w x h pixels through a link that takes all at once and passes it on
  // at `rate` bytes/s, `part` bytes at a time, then lets the link empty for `idle_ms`.
  void open_buffered(double rate, std::size_t part, int w, int h, const char* title,
                     int idle_ms) {
    link_->buffered(rate, part, std::chrono::milliseconds(20));
    painter(w, h);
    ASSERT_NO_FATAL_FAILURE(open(title));
    ASSERT_TRUE(made_) << why_;
    shell_.serve_for(idle_ms);
  }
  void expect_not_lost(double took) {
    std::string lost;
    EXPECT_FALSE(shell_.lost(lost)) << lost << " after " << took << " s";
  }

  std::unique_ptr<OwnServer> server_;
  std::unique_ptr<TestLink> link_;
  std::unique_ptr<Painter> painter_;
  XShell shell_;  // let go before the painter, the link and the server
  std::string why_;
  bool made_ = false;
};
class ShellSlowReader : public OverLink {};
class ShellSlowLink : public OverLink {};

TEST_F(ShellSlowReader, WritesBlockedLongerThanTheSilenceWhileTheLinkDrainsThem) {
  // After its first 300,000 bytes, the link takes 2,000 bytes/s for 36,000 bytes (18 s):
  // a write of the largest batches waits more than the 10 s of silence allowed while the
  // link drains it, and the socket's own count of bytes on their way stays still while
  // a whole write is not read. Only the bytes that the relay has not read yet, asked of
  // the kernel, tell that the link lives.
  link_->slow_up(300000, 36000, 2000.0);
  // Stripes of a pixel: every tile goes out as pixels (about 960,000 bytes).
  stripes(painter(600, 400), 0, 400, 600, 0);
  const auto t0 = Clock::now();
  ASSERT_NO_FATAL_FAILURE(open("slow reader"));
  const double took = seconds_since(t0);
  EXPECT_TRUE(made_) << why_ << " after " << took << " s, " << link_->passed() << " bytes passed";
  expect_not_lost(took);
  EXPECT_GE(link_->passed(), 460000u) << "the picture did not pass the slow stretch";
  EXPECT_GT(took, 15.0) << "the link was not slow for longer than the silence allowed";
}

// A link quiet for a while, then slow for 15 s while the program sends the largest batches
// that the fast link earned: a write waits 15 s with no answer (the first answer comes 3 s
// after the write), and only the bytes that the link reads, asked of the kernel, tell that
// it lives. The wait for the answers that follows the write times the silence from what the
// write saw move, not from before it.
TEST_F(ShellSlowReader, WriteThatWaitsOnAQuietLinkIsHeardUntilItsEnd) {
  constexpr int kW = 600, kH = 400;
  Painter& p = painter(kW, kH);
  stripes(p, 0, kH, kW, 0);
  // The first picture (about 960,000 bytes) over the fast link: the batches grow to their
  // largest, and so do the bytes on their way.
  ASSERT_NO_FATAL_FAILURE(open("quiet link"));
  ASSERT_TRUE(made_) << why_;
  shell_.serve_for(300);
  // New stripes over 120 rows: about 290,000 bytes, more than the socket holds.
  stripes(p, 0, 120, kW, 3);
  link_->slow_up_next(30000, 2000.0);
  link_->delay_down(std::chrono::milliseconds(3000), 32);  // the first answer after it
  const auto t0 = Clock::now();
  shell_.flush();
  const double took = seconds_since(t0);
  expect_not_lost(took);
  EXPECT_GT(took, 15.0) << "the link was not slow for longer than the silence allowed";
}

// A link that takes all that the program sends at once and passes it on at 2,000 bytes/s,
// 4 kB at a time (the first 4 kB after a pause pass at once, as through ssh). A first
// drawing after a pause, under 2 kB of filled rectangles, passes at once and seems to show
// a fast link; then, after another pause, 32 kB of pixels would be 14 s from their
// answer, were they sent as one batch. The next answer stays seconds away: the window is
// not lost.
TEST_F(ShellSlowLink, LinkThatTakesAllAtOnceIsAnsweredWithinSeconds) {
  constexpr int kW = 400, kH = 304, kTile = 16;
  ASSERT_NO_FATAL_FAILURE(open_buffered(2000.0, 4096, kW, kH, "deep buffer", 2000));
  Painter& p = *painter_;
  // A checkerboard of tiles of one colour each over the top 9 rows of tiles: one filled
  // rectangle a tile, one batch.
  for (int r = kH / kTile - 9; r < kH / kTile; ++r) {
    for (int c = 0; c < kW / kTile; ++c) {
      const double grey = (r + c) % 2 ? 0.25 : 0.75;
      p.set_fill_rgb(grey, grey, grey, 1);
      p.fill_rect(c * kTile, r * kTile, kTile, kTile);
    }
  }
  shell_.flush();
  shell_.serve_for(2000);
  const std::size_t before = link_->passed();
  stripes(p, 9 * kTile, 2 * kTile, 256, 0);  // two rectangles of 256 x 16 pixels
  const auto t0 = Clock::now();
  shell_.flush();
  expect_not_lost(seconds_since(t0));
  EXPECT_GE(link_->passed() - before, 32768u) << "the pixels did not pass";
}

// The same link: once the answers have measured its pace, an update that does not wait for
// the server to have it all (the window followed while the program draws) leaves on the
// link no more than it passes in about 3 s (half as much again for the error of a
// measure, and a batch), however much was drawn: of 20 kB of pixels, what the link cannot
// pass soon waits in the program, not in the link, so that the next answer stays seconds
// away.
TEST_F(ShellSlowLink, BytesOnTheirWayAreWhatTheLinkPassesInAFewSeconds) {
  constexpr int kW = 256, kH = 96;
  ASSERT_NO_FATAL_FAILURE(open_buffered(2000.0, 4096, kW, kH, "a few seconds", 500));
  Painter& p = *painter_;
  // 8 kB of pixels, answered: the pace of the link.
  stripes(p, 0, 8, kW, 0);
  auto t0 = Clock::now();
  std::size_t before = link_->passed();
  shell_.flush();
  const double pace = static_cast<double>(link_->passed() - before) / seconds_since(t0);
  expect_not_lost(seconds_since(t0));
  // 20 kB more, followed without waiting for the server.
  stripes(p, 16, 20, kW, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const unsigned long long sent_before = shell_.bytes_sent();
  before = link_->passed();
  t0 = Clock::now();
  shell_.synchronize();
  const double passing = static_cast<double>(link_->passed() - before) / seconds_since(t0);
  const double on_the_link =
      static_cast<double>(shell_.bytes_sent()) - static_cast<double>(link_->passed());
  expect_not_lost(seconds_since(t0));
  EXPECT_GT(shell_.bytes_sent() - sent_before, 2048u) << "the update sent nothing";
  EXPECT_LT(on_the_link, 3.0 * std::max(pace, passing) * 1.5 + 2048.0)
      << "bytes left on a link measured at " << pace << " bytes/s";
}

// A link that takes all at once and passes it on at 1,000 bytes/s, half a kilobyte at a
// time, and a rectangle of pixels of 12 kB (256 x 12 pixels; an update sends at most 256 x
// 16), 12 s on the link: sent whole, its answer would come after more than the silence
// allowed. It goes out in bands of rows, each answered within seconds.
TEST_F(ShellSlowLink, RectangleLongerThanTheSilenceOnTheLinkGoesOutInBands) {
  constexpr int kW = 256, kH = 32;
  ASSERT_NO_FATAL_FAILURE(open_buffered(1000.0, 512, kW, kH, "bands", 500));
  Painter& p = *painter_;
  stripes(p, 20, 12, kW, 0);  // in one tile row: one rectangle of 256 x 12 pixels
  const std::size_t before = link_->passed();
  const auto t0 = Clock::now();
  shell_.flush();
  const double took = seconds_since(t0);
  expect_not_lost(took);
  EXPECT_GE(link_->passed() - before, 12288u) << "the pixels did not pass";
  EXPECT_GT(took, 10.0) << "the rectangle passed the link within the silence allowed";
}

// A server on a Unix socket whose answers come one byte at a time, 12 bytes/s, for 200
// bytes: the window's place and frame, asked of it, take more than 10 s to come, and no
// queue moves (the X library takes each byte as it comes). The wakes of the thread that
// waits for them tell that the server answers.
TEST_F(ShellSlowLink, AnswerThatComesByteByByteIsHeard) {
  constexpr int kW = 200, kH = 100;
  painter(kW, kH);
  ASSERT_NO_FATAL_FAILURE(open("byte by byte"));
  ASSERT_TRUE(made_) << why_;
  link_->trickle_down(200, 12.0);
  const auto t0 = Clock::now();
  const Rect r = shell_.bounds(Region::content);  // the first question of the window's place
  const double took = seconds_since(t0);
  expect_not_lost(took);
  EXPECT_EQ(r.right - r.left, kW);
  EXPECT_EQ(r.bottom - r.top, kH);
  EXPECT_GT(took, 10.0) << "the answers did not take longer than the silence allowed";
}

}  // namespace
