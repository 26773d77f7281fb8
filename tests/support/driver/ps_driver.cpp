// Driver commands for the PostScript plot device: open, draw, page, close and stop,
// called as the plot core calls them. After an opening the name handed back and
// the open-or-not answer are written on a line starting " driver:".
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "test_colours.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

void points(const Args& a, std::size_t from, std::vector<float>& x, std::vector<float>& y) {
  for (std::size_t k = from; k + 1 < a.size(); k += 2) {
    x.push_back(argf(a, k));
    y.push_back(argf(a, k + 1));
  }
}

}  // namespace

// ps_open NAME MODE [bw]: opens a plot as plinit does (then pushes the transform,
// the line width of 0.02 cm, the text height of 0.5 cm and font 1).
TORVANIK_DRIVER(ps_open) {
  testsupport::test_colours(args(a, 3) != "bw");
  std::string name = args(a, 1);
  intplinit(name, argi(a, 2));
  iocom.lplotopen = intplopened() ? 1 : 0;
  wline(6, Line().item("driver: name =").item(name).item("open =").l(intplopened(), 1));
  if (!intplopened()) return;
  scm2de();
  intslinewidth(0.02f * plt1blk.scale);
  intstextsize(0.5f);
  intstextfont(1);
}

// ps_line X1 Y1 X2 Y2 ...: a polyline in points
TORVANIK_DRIVER(ps_line) {
  std::vector<float> x, y;
  points(a, 1, x, y);
  deline(x.data(), y.data(), static_cast<int>(x.size()));
}

// ps_polygon FILLSTYLE X1 Y1 X2 Y2 ...
TORVANIK_DRIVER(ps_polygon) {
  plt2blk.fillstyle = argi(a, 1);
  std::vector<float> x, y;
  points(a, 2, x, y);
  depolygon(x.data(), y.data(), static_cast<int>(x.size()));
}

// ps_text X Y JUST ANGLE TEXT ('~' stands for a blank)
TORVANIK_DRIVER(ps_text) {
  plt2blk.just = argi(a, 3);
  plt2blk.textangle = argf(a, 4);
  detext2(argf(a, 1), argf(a, 2), args(a, 5));
}

// ps_colour WHICH INDEX: line, fill or text colour
TORVANIK_DRIVER(ps_colour) {
  const std::string w = args(a, 1);
  const int c = argi(a, 2);
  if (w == "line") plt2blk.linecolor = c;
  if (w == "fill") plt2blk.fillcolor = c;
  if (w == "text") plt2blk.textcolor = c;
}

TORVANIK_DRIVER(ps_font) { intstextfont(argi(a, 1)); }
TORVANIK_DRIVER(ps_size) { intstextsize(argf(a, 1)); }
TORVANIK_DRIVER(ps_width) { intslinewidth(argf(a, 1)); }
TORVANIK_DRIVER(ps_newpage) { intnewpage(); }

TORVANIK_DRIVER(ps_close) {
  intplend();
  iocom.lplotopen = 0;
}

TORVANIK_DRIVER(ps_abort) {
  intplabort();
  iocom.lplotopen = 0;
}
