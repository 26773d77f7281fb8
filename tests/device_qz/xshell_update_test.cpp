// What the X11 shell sends: after any drawing, a flush leaves the window showing the
// painter's image pixel for pixel, through shared memory and without it (the path of a
// remote display), also where part of the window was covered and exposed again; and only
// what changed goes out. On an X server of the test's own, read back by a connection of
// the test. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "eventually.h"
#include "own_server.h"
#include "platform/window/painter.h"
#include "platform/window/xshell.h"

// Xlib after the test framework: its macros clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using qztest::OwnServer;
using torvanik::window::Painter;
using torvanik::window::PathMode;
using torvanik::window::XShell;

constexpr int kW = 300, kH = 200;

// How the window reaches the server: shared memory or requests, on a screen of 24 bits
// (the painter's own pixel layout) or of 16 (pixels converted).
struct Path {
  bool shared;
  const char* screen;
  const char* name;
};
void PrintTo(const Path& p, std::ostream* os) {
  *os << p.name;
}

// A colour (0xRRGGBB) as a pixel of a visual with these masks.
unsigned long visual_pixel(std::uint32_t rgb, const Visual* v) {
  const auto chan = [](unsigned c, unsigned long mask) {
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
    const unsigned long s =
        bits >= 8 ? static_cast<unsigned long>(c) << (bits - 8) : c >> (8 - bits);
    return (s << shift) & mask;
  };
  return chan((rgb >> 16) & 0xFF, v->red_mask) | chan((rgb >> 8) & 0xFF, v->green_mask) |
         chan(rgb & 0xFF, v->blue_mask);
}

class ShellUpdate : public ::testing::TestWithParam<Path> {
 protected:
  void SetUp() override {
    if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<OwnServer>(GetParam().screen);
    ASSERT_TRUE(server_->ok()) << "no X server could be started";
    XShell::offer_shared_memory(GetParam().shared);
    std::string why;
    ASSERT_TRUE(shell_.connect(why)) << why;
    ASSERT_TRUE(shell_.create({40, 30, 40 + kH, 30 + kW}, "update", painter_, why)) << why;
    // Shared memory serves the painter's own layout only.
    EXPECT_EQ(shell_.shares_memory(), GetParam().shared && DefaultDepth(view(), 0) == 24);
  }
  Display* view() {
    if (!view_) view_ = XOpenDisplay(nullptr);
    return view_;
  }
  void TearDown() override {
    if (view_) XCloseDisplay(view_);
    shell_.dispose();
    XShell::offer_shared_memory(true);
    server_.reset();
  }
  // The first pixel where the window differs from the painter's image, or "".
  std::string mismatch() {
    XImage* img = XGetImage(view(), static_cast<Window>(shell_.window_id()), 0, 0, kW, kH,
                            AllPlanes, ZPixmap);
    if (!img) return "the window could not be read";
    const Visual* vis = DefaultVisual(view(), 0);
    std::string what;
    for (int y = 0; y < kH && what.empty(); ++y) {
      for (int x = 0; x < kW; ++x) {
        const unsigned long got = XGetPixel(img, x, y) & 0xFFFFFF;
        const unsigned long want = visual_pixel(painter_.pixel(x, kH - 1 - y), vis);
        if (got != want) {
          what = "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                 std::to_string(got) + " shown, " + std::to_string(want) + " drawn";
          break;
        }
      }
    }
    XDestroyImage(img);
    return what;
  }
  void draw_page(double shift) {
    painter_.set_stroke_rgb(0, 0, 0, 1);
    painter_.set_line_width(1.5);
    painter_.begin_path();
    painter_.move_to(10 + shift, 10);
    for (int i = 1; i < 40; ++i)
      painter_.line_to(10 + shift + 6.7 * i, 100 + 80 * ((i % 3) - 1) * 0.5);
    painter_.stroke_path();
    painter_.set_fill_rgb(0.2, 0.6, 0.9, 1);
    painter_.begin_path();
    painter_.move_to(150, 20);
    painter_.line_to(290 - shift, 60);
    painter_.line_to(200, 190);
    painter_.close_path();
    painter_.draw_path(PathMode::fill_stroke);
    painter_.select_font("Helvetica-Bold", 15);
    painter_.set_fill_rgb(0.8, 0, 0, 1);
    painter_.show_text_at_point(20 + shift, 170, "ARK 1100-1140 m");
  }

  std::unique_ptr<OwnServer> server_;
  Painter painter_{kW, kH};
  XShell shell_;
  Display* view_ = nullptr;
};

TEST_P(ShellUpdate, WindowShowsTheImageAfterEveryFlush) {
  EXPECT_EQ(mismatch(), "");  // the first picture: a white page
  draw_page(0);
  shell_.synchronize();
  shell_.flush();
  EXPECT_EQ(mismatch(), "");
  // A new page over the old one, drawn in two steps with an update between.
  painter_.clear_rect(0, 0, kW, kH);
  painter_.set_fill_rgb(1, 1, 1, 1);
  painter_.fill_rect(0, 0, kW, kH);
  shell_.flush();
  EXPECT_EQ(mismatch(), "");
  draw_page(25);
  shell_.serve_for(50);
  painter_.fill_rect(100, 100, 3, 3);
  shell_.flush();
  EXPECT_EQ(mismatch(), "");
  EXPECT_FALSE(shell_.lost());
}

TEST_P(ShellUpdate, ExposedPartIsRepaintedFromWhatWasSent) {
  draw_page(10);
  shell_.flush();
  // A window of the test's own covers part of the plot window, then goes away.
  Display* v = view();
  Window cover = XCreateSimpleWindow(v, DefaultRootWindow(v), 60, 70, 120, 90, 0, 0, 0x00FF00);
  XMapRaised(v, cover);
  XSync(v, False);
  XDestroyWindow(v, cover);
  XSync(v, False);
  // The window serves the exposure as it comes, and the server draws what it sent.
  std::string differs;
  testwait::eventually([&] { return (differs = mismatch()).empty(); }, testwait::kPatience,
                     [&] { shell_.serve_for(20); });
  EXPECT_EQ(differs, "");
}

TEST_P(ShellUpdate, OnlyWhatChangedIsSent) {
  draw_page(0);
  shell_.flush();
  // Nothing drawn, or a drawing that changes no pixel (white on white at whole pixels):
  // only the question of the flush goes out.
  unsigned long long before = shell_.bytes_sent();
  shell_.flush();
  painter_.set_fill_rgb(1, 1, 1, 1);
  painter_.fill_rect(0, 0, 8, 8);
  shell_.flush();
  EXPECT_LT(shell_.bytes_sent() - before, 200u);
  // A small square costs about its own pixels, not the window's.
  before = shell_.bytes_sent();
  painter_.set_fill_rgb(0.1, 0.2, 0.3, 1);
  painter_.fill_rect(5, 5, 4, 4);
  painter_.set_fill_rgb(0.9, 0.2, 0.3, 1);
  painter_.fill_rect(7, 7, 4, 4);
  shell_.flush();
  EXPECT_LT(shell_.bytes_sent() - before, 1000u);
  EXPECT_EQ(mismatch(), "");
}

TEST_P(ShellUpdate, FirstPictureGoesOutOnce) {
  // A window made over a drawn page: the page goes out as its first picture, and what the
  // mapping of the window exposed is covered by it, not sent again.
  shell_.dispose();
  draw_page(5);
  std::string why;
  ASSERT_TRUE(shell_.connect(why)) << why;
  ASSERT_TRUE(shell_.create({40, 30, 40 + kH, 30 + kW}, "update", painter_, why)) << why;
  const unsigned long long first = shell_.bytes_sent();
  shell_.serve_for(200);
  shell_.flush();
  EXPECT_LT(shell_.bytes_sent() - first, 200u) << "the first picture took " << first << " bytes";
  EXPECT_EQ(mismatch(), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, ShellUpdate,
                         ::testing::Values(Path{true, "800x600x24", "Shared"},
                                           Path{false, "800x600x24", "Sent"},
                                           Path{false, "800x600x16", "Converted"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
