// The drawing entries of the window device: polylines, polygons, line width,
// texts and fonts. Colours are read from the attribute record at every call; in
// a black-and-white plot no colour is set and the context's colours (black)
// are used. A non-finite coordinate is never drawn.
#include <algorithm>
#include <cmath>
#include <string>

#include "console/iocom.h"
#include "console/units.h"
#include "device_qz/qzdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"

namespace torvanik {

namespace {

// One drawing call: the window follows the image when it is done.
class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing() {
    if (view.window) view.window->synchronize();
  }
  window::Painter& p() { return *view.context; }
};

void colour_of(int index, double& r, double& g, double& b) {
  r = static_cast<double>(plt2blk.red[index] / 100.0f);
  g = static_cast<double>(plt2blk.green[index] / 100.0f);
  b = static_cast<double>(plt2blk.blue[index] / 100.0f);
}

void stroke_colour(window::Painter& p, int index) {
  double r, g, b;
  colour_of(index, r, g, b);
  p.set_stroke_rgb(r, g, b, 1.0);
}

void fill_colour(window::Painter& p, int index) {
  double r, g, b;
  colour_of(index, r, g, b);
  p.set_fill_rgb(r, g, b, 1.0);
}

bool finite_point(const float* x, const float* y, int i) {
  return std::isfinite(x[i]) && std::isfinite(y[i]);
}

// The path through the points: a run of finite points is drawn, a non-finite
// point breaks the line; a run of one point is a segment of length zero.
void build_path(window::Painter& p, const float* x, const float* y, int n) {
  p.begin_path();
  int i = 0;
  while (i < n) {
    while (i < n && !finite_point(x, y, i)) ++i;
    if (i >= n) break;
    const int start = i;
    p.move_to(x[i], y[i]);
    ++i;
    while (i < n && finite_point(x, y, i)) {
      p.line_to(x[i], y[i]);
      ++i;
    }
    if (i - start == 1) p.line_to(x[start], y[start]);
  }
}

const char* const kFonts[16] = {
    "Geneva",          "Helvetica-Bold",     "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman",     "Times-Bold",         "Times-Italic",      "Times-BoldItalic",
    "Courier",         "Courier-Bold",       "Courier-Oblique",   "Courier-BoldOblique",
    "Helvetica",       "Helvetica-Bold",     "Helvetica-Oblique", "Helvetica-BoldOblique"};

// The font of the texts (1..16), as the last intstextfont chose it.
int g_font = 1;

// The context loads a font from its file at the first text drawn in it: a font that
// cannot be opened for want of a descriptor would leave the context drawing nothing more.
// So a descriptor is made free before the first text of each font of the run (the
// system's font set-up is loaded before the first window: qz_load_fonts).
void spare_descriptor_for_font() {
  static bool spared[17] = {};
  if (spared[g_font]) return;
  spared[g_font] = true;
  unit_spare_descriptors(1);
}

float font_size_of(float h) { return 28.346457f * h * (plt1blk.scale / windevsize.pixpercm); }

}  // namespace

void deline(const float* xdev, const float* ydev, int n) {
  if (!view.context || n < 1) return;
  if (view.ipathopen) endpath();
  Drawing d;
  if (plt2blk.lcolorplot) stroke_colour(d.p(), plt2blk.linecolor);
  build_path(d.p(), xdev, ydev, n);
  d.p().stroke_path();
}

void depolygon(const float* xdev, const float* ydev, int n) {
  if (!view.context || n < 1) return;
  if (view.ipathopen) endpath();
  Drawing d;
  if (plt2blk.lcolorplot) {
    stroke_colour(d.p(), plt2blk.linecolor);
    if (plt2blk.fillstyle != 0) fill_colour(d.p(), plt2blk.fillcolor);
  }
  // A polygon with a vertex that is not a number has no shape to fill.
  for (int i = 0; i < n; ++i)
    if (!finite_point(xdev, ydev, i)) return;
  build_path(d.p(), xdev, ydev, n);
  d.p().close_path();
  d.p().draw_path(plt2blk.fillstyle == 0 ? window::PathMode::stroke
                                         : window::PathMode::fill_stroke);
}

void intslinewidth(float width) {
  if (!view.context) return;
  if (view.ipathopen) endpath();
  Drawing d;
  d.p().set_line_width(std::max(1.0f, width));
}

void qz_load_fonts() { window::load_font(kFonts[g_font - 1]); }

void detext2(float xdev, float ydev, std::string_view text) {
  if (!view.context) return;
  if (view.ipathopen) endpath();
  spare_descriptor_for_font();
  Drawing d;
  window::Painter& p = d.p();
  if (plt2blk.lcolorplot) {
    stroke_colour(p, plt2blk.textcolor);
    fill_colour(p, plt2blk.textcolor);
  }
  // The text span: a negative justification drops the blanks around the text.
  std::string_view span = text;
  if (plt2blk.just < 0) {
    int first = 0, last = 0;
    textlen(first, last, text);
    span = last >= first ? text.substr(static_cast<std::size_t>(first - 1),
                                       static_cast<std::size_t>(last - first + 1))
                         : std::string_view();
  }
  // At most 199 characters reach the context, as valid UTF-8.
  const std::string buf = window::utf8_text(span, 199);

  const int j = std::abs(plt2blk.just);
  float hshift = 0.0f;
  if (j == 2 || j == 3 || j == 6 || j == 7 || j == 10 || j == 11) {
    p.set_text_drawing_mode(window::TextMode::invisible);
    p.set_text_position(0.0, 0.0);
    double x0, y0, x1, y1;
    p.text_position(x0, y0);
    p.show_text(buf);
    p.text_position(x1, y1);
    const float dx = static_cast<float>(x1 - x0);
    const float dy = static_cast<float>(y1 - y0);
    const float w = std::sqrt(dx * dx + dy * dy);
    hshift = (j == 2 || j == 6 || j == 10) ? w / 2.0f : w;
  }
  float vshift = 0.0f;
  if (j >= 5 && j <= 11) {
    const float h = plt2blk.textsize * plt1blk.scale;
    vshift = j <= 8 ? h / 2.0f : h;
  }
  const float xd = xdev - hshift;
  const float yd = ydev - vshift;
  p.set_text_drawing_mode(window::TextMode::fill);
  if (std::isfinite(xd) && std::isfinite(yd)) p.show_text_at_point(xd, yd, buf);
}

void intstextfont(int ifont) {
  if (!view.context) return;
  if (view.ipathopen) endpath();
  Drawing d;
  g_font = ifont >= 1 && ifont <= 16 ? ifont : 1;
  d.p().select_font(kFonts[g_font - 1], font_size_of(plt2blk.textsize));
}

void intstextsize(float height) {
  if (!view.context) return;
  if (view.ipathopen) endpath();
  Drawing d;
  d.p().set_font_size(font_size_of(height));
}

}  // namespace torvanik
