// Paths of the PostScript plot file: moves and lines with their coordinate range,
// polylines, polygons (filled or hollow) and the line width.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt2blk.h"

namespace torvanik {

namespace {

constexpr float coord_max = 9.9e7f;        // largest coordinate written, points
constexpr float metres_per_point = 3.5278e-4f;

struct Ident {
  const char* name;
  const char* version;
  const char* date;
};
constexpr Ident id_moveto = {"psmoveto   ", " 9.0", "2024-05-26"};
constexpr Ident id_lineto = {"pslineto   ", " 9.0", "2024-05-26"};

void msg(std::string_view text, float metres) {
  wline(iocom.outsunit, Line().item(text).g(metres, 10, 3));
}

void reset_msg(float& v, float to, char axis, const char* bound, const Ident& id) {
  const std::string a(1, axis);
  warninghead(id.name, id.version, id.date);
  msg(a + " in meters =", v * metres_per_point);
  v = to;
  msg("==> reset to " + a + bound + " =", to * metres_per_point);
  warningtail00();
}

// Keeps one coordinate inside the range, with a warning frame when it is reset.
void clamp(float& v, char axis, const Ident& id) {
  if (v > coord_max)
    reset_msg(v, coord_max, axis, "max", id);
  else if (v < -coord_max)
    reset_msg(v, -coord_max, axis, "min", id);
}

// The longest path line: two numbers of at most 10 characters and an operator of 6, with
// a blank after each number.
constexpr std::size_t path_line_max = 28;

// Writes the text of a path number (as pscoord gives it) at p; returns the place after it.
char* put_coord(char* p, float v) {
  if (std::isfinite(v)) {
    int nint = 0;
    int nchar = 0;
    int d = 0;
    real2charf1_size(2, 10, v, nint, nchar, d);
    if (d >= 0) return put_f(p, v, nchar, d);
  }
  std::string t(10, ' ');
  int nchar = 0;
  real2charf1(t, nchar, 2, 10, v);
  if (nchar < 0) nchar = 0;
  if (nchar > 10) nchar = 10;
  return std::copy_n(t.data(), nchar, p);
}

// The line of a move or a draw to (x, y) with `op` (6 characters) at p; returns its end.
char* path_text(char* p, float x, float y, const char* op) {
  p = put_coord(p, x);
  *p++ = ' ';
  p = put_coord(p, y);
  *p++ = ' ';
  return std::copy_n(op, 6, p);
}

// Writes the line of a move or a draw into the open plot file: edited in place in the
// buffer of the file's unit.
void path_line(float x, float y, const char* op) {
  if (!intplopened()) return;
  const int unit = psparams_90.iunit;
  // A coordinate that is not finite has its error frame written before the line is begun.
  // After a failure to write, the line is still made (with its frames) and dropped.
  const bool writing = ps_writing();
  UnitOut* o = writing && std::isfinite(x) && std::isfinite(y) ? unit_out(unit) : nullptr;
  if (o) {
    o->end_line(path_text(o->room(path_line_max), x, y, op));
    return;
  }
  char t[path_line_max];
  const std::string_view line(t, static_cast<std::size_t>(path_text(t, x, y, op) - t));
  if (writing) wline(unit, line);
}

bool finite_point(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

// A draw to a finite point of a path that a move has begun: what pslineto does for it.
inline void line_to(float x, float y) {
  clamp(x, 'x', id_lineto);
  clamp(y, 'y', id_lineto);
  path_line(x, y, "lineto");
}

// The first point of a polyline or polygon that can be drawn, or n when none can.
int first_finite(const float* x, const float* y, int n) {
  int k = 0;
  while (k < n && !finite_point(x[k], y[k])) ++k;
  return k;
}

// Moves to the first drawable point and draws lines to the following drawable
// points; with one drawable point only, a line back to it when `single_back`.
// False when no point can be drawn.
bool build_path(const float* x, const float* y, int n, bool single_back) {
  const int k = first_finite(x, y, n);
  if (k >= n) return false;
  float x0 = x[k];
  float y0 = y[k];
  psmoveto(x0, y0, 1);  // the path is open from here
  bool more = false;
  for (int i = k + 1; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    line_to(x[i], y[i]);
    more = true;
  }
  if (!more && single_back) pslineto(&x0, &y0, 1);
  return true;
}

}  // namespace

std::string pscoord(float v) {
  char t[10];
  return std::string(t, put_coord(t, v));
}

void psmoveto(float& x, float& y, int mode) {
  Psparams90& p = psparams_90;
  clamp(x, 'x', id_moveto);
  clamp(y, 'y', id_moveto);
  const bool drawable = !std::isnan(x) && !std::isnan(y);
  psstrokepath();
  if (!drawable) return;
  if (mode == 1) {
    psout("newpath");
    path_line(x, y, "moveto");
    p.lpathopen = 1;
  } else if (mode == 0) {
    path_line(x, y, "moveto");
  }
}

void pslineto(float* x, float* y, int n) {
  Psparams90& p = psparams_90;
  if (p.lpathopen == 0) {
    warninghead(id_lineto.name, id_lineto.version, id_lineto.date);
    wline(iocom.outsunit, Line().item("Path begins with Draw instead of Move"));
    warningtail00();
    p.lpathopen = 1;
  }
  for (int i = 0; i < n; ++i) {
    clamp(x[i], 'x', id_lineto);
    clamp(y[i], 'y', id_lineto);
    if (std::isnan(x[i]) || std::isnan(y[i])) continue;
    path_line(x[i], y[i], "lineto");
  }
}

void deline(const float* xdev, const float* ydev, int n) {
  if (!intplopened() || n < 1) return;
  if (!build_path(xdev, ydev, n, true)) return;
  psstrokepath();
}

void depolygon(const float* xdev, const float* ydev, int n) {
  if (!intplopened() || n < 1) return;
  if (!build_path(xdev, ydev, n, false)) return;
  if (plt2blk.fillstyle != 0) {
    psout("closepath gsave");
    if (plt2blk.lcolorplot) {
      const int c = plt2blk.fillcolor;
      psout(Line()
                .raw(fmt_f(plt2blk.red[c] / 100.0f, 6, 3))
                .item(fmt_f(plt2blk.green[c] / 100.0f, 6, 3))
                .item(fmt_f(plt2blk.blue[c] / 100.0f, 6, 3))
                .item("setrgbcolor fill grestore")
                .str());
    } else {
      psout(Line().raw(fmt_f(0.5f, 6, 3)).item("setgray fill grestore").str());
    }
  } else {
    psout("closepath");
  }
  psstrokepath();
}

void intslinewidth(float width) {
  if (!intplopened()) return;
  psstrokepath();
  if (!std::isfinite(width)) return;
  psout(pscoord(width) + " setlinewidth");
}

}  // namespace torvanik
