// The window device on a real X server (CI runs the suite under xvfb-run).
// Skipped, with a message, where no display is set.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "eventually.h"
#include "plot/primitives.h"
#include "qz_fixture.h"

// Xlib after the test framework: its macros (None, Bool, Status) clash with it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

using namespace qztest;

namespace {

// The program's thread serves its window while it waits for input: here the test waits
// in its place.
void settle(int ms) {
  if (view.window)
    view.window->serve_for(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "DISPLAY is not set: the window tests need an X server "
                                   "(run the suite under xvfb-run)";
  }
};

// The screen as the test's own connection sees it.
struct ScreenView {
  Display* d = nullptr;
  ScreenView() { d = XOpenDisplay(nullptr); }
  ~ScreenView() {
    if (d) XCloseDisplay(d);
  }
  int width() const { return DisplayWidth(d, DefaultScreen(d)); }
  int height() const { return DisplayHeight(d, DefaultScreen(d)); }
  // Colour (0xRRGGBB) of a device point of the plot window: (x, y) from the lower
  // left corner of the content, read from the screen.
  std::uint32_t device_pixel(int x, int y) const {
    const int gx = windevsize.ileft + x;
    const int gy = windevsize.ibottom - 1 - y;
    XImage* img = XGetImage(d, DefaultRootWindow(d), gx, gy, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xDEADBEEF;
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return static_cast<std::uint32_t>(p & 0xFFFFFF);
  }
  // The colour of a device point once it has become `want`, or after testwait::kPatience
  // the colour it has then (the window shows its image at the next wait).
  std::uint32_t await_pixel(int x, int y, std::uint32_t want) const {
    std::uint32_t got = 0;
    testwait::eventually([&] { return (got = device_pixel(x, y)) == want; }, testwait::kPatience, [] { settle(20); });
    return got;
  }
  // The window content as a PNG picture.
  void save(const std::string& path) const {
    const int w = windevsize.iright - windevsize.ileft;
    const int h = windevsize.ibottom - windevsize.itop;
    XImage* img = XGetImage(d, DefaultRootWindow(d), windevsize.ileft, windevsize.itop,
                            static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                            ZPixmap);
    if (!img) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
            static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xFFFFFF);
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    XDestroyImage(img);
  }
};

std::string bounds_line(const char* label, int top, int bottom, int left, int right) {
  std::string s = " |" + fmt_a(label, 25) + "|";
  for (int v : {top, bottom, left, right}) s += fmt_i(v, 4) + " |";
  return s;
}

}  // namespace

TEST_F(OnDisplay, OpensReportsDrawsRepaintsAndCloses) {
  ScratchDir dir;
  {
    std::ofstream f("kaden1_ini.txt");
    // 100 % landscape, no antialiasing: exact colours on the screen. (The window
    // lies left of the fit-portrait windows of the transcripts, which may be open
    // at the same time on the same server.)
    f << " 4 0\n \n";
  }
  // Use the defaults; a title longer than 35 characters; the Return that closes.
  Console con("y\nMy plot of the wall, with a title too long to keep\n\n");
  std::string name = "log.ps";
  intplinit(name, 2);
  ASSERT_TRUE(intplopened()) << con.out.str();

  ScreenView scr;
  ASSERT_NE(scr.d, nullptr);
  const int W = scr.width(), H = scr.height();
  const int bottom = H - 44, right = W - 44;
  const int top = std::max(bottom - 744, 44);
  const int left = std::max(right - 1052, 0);
  EXPECT_EQ(windevsize.itop, top);
  EXPECT_EQ(windevsize.ileft, left);
  if (W == 1280 && H == 1024) {  // the screen of the test command's X server
    EXPECT_EQ(top, 236);
    EXPECT_EQ(left, 184);
  }

  const std::string sep = " |" + std::string(49, '-') + "|";
  EXPECT_TRUE(has_block(
      con.out.str(),
      std::vector<std::string>{dashes(51), " |                                Bounds in pixels:|", sep,
       " |                   Domain|  Top|Botto| Left|Right|", sep,
       bounds_line("Full screen", 0, H, 0, W), sep,
       bounds_line("Requested Window content", top, bottom, left, right), sep,
       bounds_line("Obtained Window content", top, bottom, left, right), sep,
       bounds_line("Obtained Window Port", top, bottom, left, right), sep}))
      << con.out.str();
  EXPECT_TRUE(has_block(con.out.str(),
                        {dashes(51), " Obtained Window Content: Collapsed => 0 ?    ",
                         " Obtained Window Port   : Collapsed => not 0 ?", dashes(43),
                         " Starting QZ context"}))
      << con.out.str();

  // The title: the first 35 characters of the answer, without the blanks around it.
  char* title = nullptr;
  ASSERT_TRUE(XFetchName(scr.d, view.port, &title));
  EXPECT_STREQ(title, "My plot of the wall, with a title t");
  XFree(title);

  // Draw: a red square outlined in blue, a green line, a text.
  set_attributes(true);
  push_attributes();
  plt2blk.fillcolor = 2;
  plt2blk.linecolor = 4;
  intslinewidth(3.0f);
  float x[4] = {20, 120, 120, 20}, y[4] = {20, 20, 120, 120};
  depolygon(x, y, 4);
  plt2blk.linecolor = 3;
  float lx[2] = {20, 300}, ly[2] = {200, 200};
  deline(lx, ly, 2);
  plt2blk.textcolor = 1;
  detext2(20.0f, 250.0f, "Borehole wall");
  EXPECT_EQ(scr.await_pixel(70, 70, 0xFF0000u), 0xFF0000u);
  EXPECT_EQ(scr.await_pixel(70, 20, 0x0000FFu), 0x0000FFu);
  EXPECT_EQ(scr.await_pixel(150, 200, 0x00FF00u), 0x00FF00u);
  EXPECT_EQ(scr.await_pixel(150, 150, 0xFFFFFFu), 0xFFFFFFu);
  if (const char* d = std::getenv("QZ_TEST_PNG_DIR")) scr.save(std::string(d) + "/qz_window.png");

  // Covered by another window, then uncovered: the window repaints itself.
  const Window cover = XCreateSimpleWindow(
      scr.d, DefaultRootWindow(scr.d), windevsize.ileft, windevsize.ibottom - 400, 400, 400, 0,
      BlackPixel(scr.d, DefaultScreen(scr.d)), BlackPixel(scr.d, DefaultScreen(scr.d)));
  XMapRaised(scr.d, cover);
  XSync(scr.d, False);
  EXPECT_EQ(scr.await_pixel(70, 70, 0x000000u), 0x000000u) << "the cover lies over the plot";
  XDestroyWindow(scr.d, cover);
  XSync(scr.d, False);
  EXPECT_EQ(scr.await_pixel(70, 70, 0xFF0000u), 0xFF0000u) << "repainted after being uncovered";
  EXPECT_EQ(scr.await_pixel(150, 200, 0x00FF00u), 0x00FF00u);

  // The close button of a window manager asks the window to close: it stays.
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = view.port;
  ev.xclient.message_type = XInternAtom(scr.d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(scr.d, "WM_DELETE_WINDOW", False));
  XSendEvent(scr.d, view.port, False, NoEventMask, &ev);
  XSync(scr.d, False);
  // The window serves the message (it is on its connection once the round trip above is
  // over); a flush's round trip then has the server done with whatever the window asked.
  settle(200);
  view.window->flush();
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(scr.d, view.port, &wa));
  EXPECT_EQ(wa.map_state, IsViewable);

  // A new page clears the window to white.
  intnewpage();
  EXPECT_EQ(scr.await_pixel(70, 70, 0xFFFFFFu), 0xFFFFFFu);
  EXPECT_TRUE(has_block(con.out.str(),
                        std::vector<std::string>{" |           Domain|  Top|Botto| Left|Right|",
                         " |      Window Port|" + fmt_i(top, 4) + " |" + fmt_i(bottom, 4) + " |" +
                             fmt_i(left, 4) + " |" + fmt_i(right, 4) + " |",
                         " | Quartz rectangle|" + fmt_i(bottom - top, 4) + " |   0 |   0 |" +
                             fmt_i(right - left, 4) + " |"}))
      << con.out.str();

  // Closing waits for the Return, then the window is gone.
  const unsigned long id = view.port;
  intplend();
  EXPECT_FALSE(intplopened());
  EXPECT_TRUE(has_in_order(con.out.str(),
                           {" Ready to close the Quartz plot window", " Ending QZ context",
                            " The plot window is closed"}));
  EXPECT_EQ(con.rest(), "");
  XSync(scr.d, False);
  EXPECT_FALSE(XGetWindowAttributes(scr.d, id, &wa)) << "the window was disposed of";
}

TEST_F(OnDisplay, AbortClosesWithoutWaiting) {
  ScratchDir dir;
  Console con("n\n3\n1\n\nunread\n");  // 100 % portrait, antialiasing on
  std::string name = "x";
  intplinit(name, 2);
  ASSERT_TRUE(intplopened()) << con.out.str();
  ScreenView scr;
  const int W = scr.width(), H = scr.height();
  EXPECT_EQ(windevsize.itop, std::max(H - 44 - 1052, 44));
  EXPECT_EQ(windevsize.ileft, std::max(W - 44 - 744, 0));
  char* title = nullptr;
  ASSERT_TRUE(XFetchName(scr.d, view.port, &title));
  EXPECT_STREQ(title, "QZ 100% A4P");
  XFree(title);
  set_attributes(false);
  push_attributes();
  EXPECT_NEAR(plt1blk.scale, 35.43307f, 1e-5f);
  float x[4] = {20, 120, 120, 20}, y[4] = {20, 20, 120, 120};
  depolygon(x, y, 4);
  intplabort();
  EXPECT_FALSE(intplopened());
  EXPECT_EQ(con.rest(), "unread\n");
}

TEST_F(OnDisplay, WindowThatCannotBeMadeIsRefused) {
  // A screen too small for the margins leaves an empty or negative rectangle.
  struct Case {
    torvanik::window::Rect r;
    int pw, ph;
  } cases[] = {
      {{44, 0, 44, 100}, 100, 1},    // no height
      {{44, 120, 500, 100}, 1, 456},  // negative width
      {{0, 0, 50, 60}, 70, 50},      // the image does not match the window
  };
  for (const auto& c : cases) {
    torvanik::window::XShell shell;
    std::string why;
    ASSERT_TRUE(shell.connect(why)) << why;
    torvanik::window::Painter painter(c.pw, c.ph);
    EXPECT_FALSE(shell.create(c.r, "refused", painter, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(shell.is_open());
    shell.synchronize();  // harmless on a window that was never made
    shell.flush();
    EXPECT_EQ(shell.bounds(torvanik::window::Region::content).bottom, 0);
  }
}

TEST_F(OnDisplay, PlotCoreDrawsThroughTheWindowAndOpensTheNextPlot) {
  ScratchDir dir;
  {
    std::ofstream f("kaden1_ini.txt");
    f << " 4 0\n \n";
  }
  // Opening: defaults, title. New page 1: the Return that closes, then the
  // opening of "Next_plot": defaults, title. Closing: the Return.
  Console con("y\n\n1\n\ny\nNext\n\n");
  splotattributes(5);
  iocom.lplotopen = 0;
  std::string name = "well.ps";
  plinit(name, 2);
  ASSERT_TRUE(iocom.lplotopen) << con.out.str();
  EXPECT_NEAR(plt1blk.scale, 35.43307f, 1e-5f);
  ScreenView scr;
  for (int plot = 0; plot < 2; ++plot) {
    EXPECT_EQ(scr.await_pixel(141, 35, 0xFFFFFFu), 0xFFFFFFu) << plot << ": an empty page";
    int red = 2;
    slinecolor(red, 1);
    float x[2] = {1.0f, 8.0f}, y[2] = {1.0f, 1.0f};  // cm
    cmline(x, y, 2);
    EXPECT_EQ(scr.await_pixel(141, 35, 0xFF0000u), 0xFF0000u) << plot;  // 4 cm, 1 cm
    EXPECT_EQ(scr.await_pixel(141, 60, 0xFFFFFFu), 0xFFFFFFu) << plot;
    if (plot == 0) newpage();
  }
  char* title = nullptr;
  ASSERT_TRUE(XFetchName(scr.d, view.port, &title));
  EXPECT_STREQ(title, "Next");
  XFree(title);
  plend();
  EXPECT_FALSE(iocom.lplotopen);
  EXPECT_FALSE(intplopened());
  EXPECT_TRUE(has_in_order(con.out.str(),
                           {" Starting QZ context", " Ready to close the Quartz plot window",
                            " The plot window is closed", " Starting QZ context",
                            " Ready to close the Quartz plot window",
                            " The plot window is closed"}))
      << con.out.str();
  EXPECT_EQ(con.rest(), "");
}
