// Displays reached through slow links, on an X server of the test's own and a link of the
// test (test_link.h) on a Unix socket, without shared memory (the path of a distant
// display), so that the pictures go out as requests. Such a display is slow, not lost:
//  - a link that takes the requests only at its own rate: the program's writes block, for
//    longer than the silence allowed, while the link drains them; only what moves on the
//    socket while the X library waits to write tells that the link lives, and the waits
//    after such a write time the silence from it;
//  - a link that takes all at once and passes it on at 2,000 bytes/s: the requests on
//    their way are kept to what the link passes in a few seconds, whatever it shows while
//    its buffer is empty;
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

// The link, the display it makes and no shared memory, for as long as a test lasts.
class OnLink {
 public:
  explicit OnLink(TestLink& link) {
    link.start();
    ok_ = !link.display().empty();
    if (ok_) setenv("DISPLAY", link.display().c_str(), 1);
    XShell::offer_shared_memory(false);
  }
  ~OnLink() { XShell::offer_shared_memory(true); }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

TEST(ShellSlowReader, WritesBlockedLongerThanTheSilenceWhileTheLinkDrainsThem) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  // After its first 300,000 bytes, the link takes 2,000 bytes/s for 36,000 bytes (18 s):
  // a write of the largest batches waits more than the 10 s of silence allowed while the
  // link drains it, and the socket's own count of bytes on their way stays still while
  // a whole write is not read. Only the bytes that the relay has not read yet, asked of
  // the kernel, tell that the link lives.
  TestLink link(std::getenv("DISPLAY"));
  link.slow_up(300000, 36000, 2000.0);
  OnLink on(link);
  ASSERT_TRUE(on.ok()) << "no free display number for the link";
  constexpr int kW = 600, kH = 400;
  Painter painter(kW, kH);
  ASSERT_TRUE(painter.ok());
  // Stripes of a pixel: every tile goes out as pixels (about 960,000 bytes).
  stripes(painter, 0, kH, kW, 0);
  XShell shell;
  std::string why;
  const auto t0 = Clock::now();
  ASSERT_TRUE(shell.connect(why)) << why;
  const bool made = shell.create({40, 30, 40 + kH, 30 + kW}, "slow reader", painter, why);
  const double took = seconds_since(t0);
  EXPECT_TRUE(made) << why << " after " << took << " s, " << link.passed() << " bytes passed";
  EXPECT_FALSE(shell.lost());
  EXPECT_GE(link.passed(), 460000u) << "the picture did not pass the slow stretch";
  EXPECT_GT(took, 15.0) << "the link was not slow for longer than the silence allowed";
  shell.dispose();
}

// A link quiet for a while, then slow for 15 s while the program sends the largest batches
// that the fast link earned: a write waits 15 s with no answer (the first answer comes 3 s
// after the write), and only the bytes that the link reads, asked of the kernel, tell that
// it lives. The wait for the answers that follows the write times the silence from what the
// write saw move, not from before it.
TEST(ShellSlowReader, WriteThatWaitsOnAQuietLinkIsHeardUntilItsEnd) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  TestLink link(std::getenv("DISPLAY"));
  OnLink on(link);
  ASSERT_TRUE(on.ok()) << "no free display number for the link";
  constexpr int kW = 600, kH = 400;
  Painter painter(kW, kH);
  ASSERT_TRUE(painter.ok());
  stripes(painter, 0, kH, kW, 0);
  XShell shell;
  std::string why;
  ASSERT_TRUE(shell.connect(why)) << why;
  // The first picture (about 960,000 bytes) over the fast link: the batches grow to their
  // largest, and so do the bytes on their way.
  ASSERT_TRUE(shell.create({40, 30, 40 + kH, 30 + kW}, "quiet link", painter, why)) << why;
  shell.serve_for(300);
  // New stripes over 120 rows: about 290,000 bytes, more than the socket holds.
  stripes(painter, 0, 120, kW, 3);
  link.slow_up_next(30000, 2000.0);
  link.delay_down(std::chrono::milliseconds(3000), 32);  // the first answer after it
  const auto t0 = Clock::now();
  shell.flush();
  const double took = seconds_since(t0);
  std::string lost;
  EXPECT_FALSE(shell.lost(lost)) << lost << " after " << took << " s";
  EXPECT_GT(took, 15.0) << "the link was not slow for longer than the silence allowed";
  shell.dispose();
}

// A link that takes all that the program sends at once and passes it on at 2,000 bytes/s,
// 4 kB at a time (the first 4 kB after a pause pass at once, as through ssh). A first
// drawing after a pause, under 2 kB of filled rectangles, passes at once and seems to show
// a fast link; then, after another pause, 32 kB of pixels would be 14 s from their
// answer, were they sent as one batch. The next answer stays seconds away: the window is
// not lost.
TEST(ShellSlowLink, LinkThatTakesAllAtOnceIsAnsweredWithinSeconds) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  TestLink link(std::getenv("DISPLAY"));
  link.buffered(2000.0, 4096, std::chrono::milliseconds(20));
  OnLink on(link);
  ASSERT_TRUE(on.ok()) << "no free display number for the link";
  constexpr int kW = 400, kH = 304, kTile = 16;
  Painter painter(kW, kH);
  ASSERT_TRUE(painter.ok());
  XShell shell;
  std::string why;
  ASSERT_TRUE(shell.connect(why)) << why;
  ASSERT_TRUE(shell.create({40, 30, 40 + kH, 30 + kW}, "deep buffer", painter, why)) << why;
  shell.serve_for(2000);  // the link empties
  // A checkerboard of tiles of one colour each over the top 9 rows of tiles: one filled
  // rectangle a tile, one batch.
  for (int r = kH / kTile - 9; r < kH / kTile; ++r) {
    for (int c = 0; c < kW / kTile; ++c) {
      const double grey = (r + c) % 2 ? 0.25 : 0.75;
      painter.set_fill_rgb(grey, grey, grey, 1);
      painter.fill_rect(c * kTile, r * kTile, kTile, kTile);
    }
  }
  shell.flush();
  shell.serve_for(2000);
  const std::size_t before = link.passed();
  stripes(painter, 9 * kTile, 2 * kTile, 256, 0);  // two rectangles of 256 x 16 pixels
  const auto t0 = Clock::now();
  shell.flush();
  const double took = seconds_since(t0);
  std::string lost;
  EXPECT_FALSE(shell.lost(lost)) << lost << " after " << took << " s";
  EXPECT_GE(link.passed() - before, 32768u) << "the pixels did not pass";
  shell.dispose();
}

// A server on a Unix socket whose answers come one byte at a time, 12 bytes/s, for 200
// bytes: the window's place and frame, asked of it, take more than 10 s to come, and no
// queue moves (the X library takes each byte as it comes). The wakes of the thread that
// waits for them tell that the server answers.
TEST(ShellSlowLink, AnswerThatComesByteByByteIsHeard) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  TestLink link(std::getenv("DISPLAY"));
  OnLink on(link);
  ASSERT_TRUE(on.ok()) << "no free display number for the link";
  constexpr int kW = 200, kH = 100;
  Painter painter(kW, kH);
  ASSERT_TRUE(painter.ok());
  XShell shell;
  std::string why;
  ASSERT_TRUE(shell.connect(why)) << why;
  ASSERT_TRUE(shell.create({40, 30, 40 + kH, 30 + kW}, "byte by byte", painter, why)) << why;
  link.trickle_down(200, 12.0);
  const auto t0 = Clock::now();
  const Rect r = shell.bounds(Region::content);  // the first question of the window's place
  const double took = seconds_since(t0);
  std::string lost;
  EXPECT_FALSE(shell.lost(lost)) << lost << " after " << took << " s";
  EXPECT_EQ(r.right - r.left, kW);
  EXPECT_EQ(r.bottom - r.top, kH);
  EXPECT_GT(took, 10.0) << "the answers did not take longer than the silence allowed";
  shell.dispose();
}

}  // namespace
