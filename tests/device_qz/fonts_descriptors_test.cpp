// The window's fonts when the program has no descriptor left: the font set-up is loaded
// before a window's connection takes its descriptors, and a font first drawn when none is
// left gets one lent by a file being written, as an opening would.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "console/units.h"
#include "ink_box.h"
#include "qz_fixture.h"

using namespace qztest;

namespace {

// Takes every descriptor left (under a low limit, so that it is quick).
void use_every_descriptor() {
  rlimit lim{};
  getrlimit(RLIMIT_NOFILE, &lim);
  lim.rlim_cur = std::min<rlim_t>(lim.rlim_cur, 64);
  setrlimit(RLIMIT_NOFILE, &lim);
  while (::open("/dev/null", O_RDONLY) >= 0) {
  }
}

// In a process of its own: 0 when the text in a font first drawn with no descriptor
// left is drawn, the context draws on after it, and the file that lent its descriptor is
// written on and closed whole.
int draw_a_new_font_with_no_descriptor_left() {
  windevsize = {44, 0, 144, 400, 3, 35.43307f};
  set_attributes(true);
  qz_load_fonts();  // as at a window's opening, descriptors free
  if (!qz_begin_offscreen(false)) return 2;
  push_attributes();
  if (!unit_open(55, "written.txt", UnitMode::write)) return 3;
  wline(55, "before");
  unit_good(55);
  use_every_descriptor();
  // Times is drawn for the first time: its file is opened with a descriptor that the
  // file being written lends.
  intstextfont(5);
  intstextsize(1.0f);
  detext2(50.0f, 50.0f, "Wall");
  const bool drawn = !ink(*view.context).empty();
  float x[2] = {10, 390}, y[2] = {90, 90};
  deline(x, y, 2);
  const bool line = view.context->pixel(200, 90) != 0xFFFFFF;
  wline(55, "after");
  const bool closed = unit_close(55);
  return drawn && line && closed ? 0 : 1;
}

}  // namespace

TEST(QzFontsDeathTest, AFontFirstDrawnWithNoDescriptorLeftIsLoadedWithALentOne) {
  ScratchDir scratch;
  EXPECT_EXIT(std::_Exit(draw_a_new_font_with_no_descriptor_left()),
              ::testing::ExitedWithCode(0), "");
  std::ifstream f(scratch.dir / "written.txt");
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "before\nafter\n");
}
