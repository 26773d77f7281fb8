// Paths of the PostScript plot file: moves and lines with their coordinate range,
// polylines, polygons (filled or hollow) and the line width.
#include <cmath>
#include <string>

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

// Appends the text of a path number (as pscoord gives it).
void put_coord(std::string& out, float v) {
  if (std::isfinite(v)) {
    int nint = 0;
    int nchar = 0;
    int d = 0;
    real2charf1_size(2, 10, v, nint, nchar, d);
    if (d >= 0) {
      put_f(out, v, nchar, d);
      return;
    }
  }
  std::string t(10, ' ');
  int nchar = 0;
  real2charf1(t, nchar, 2, 10, v);
  if (nchar < 0) nchar = 0;
  if (nchar > 10) nchar = 10;
  out.append(t, 0, static_cast<std::size_t>(nchar));
}

// The line of a move or a draw to (x, y), built in one buffer kept for every path line.
const std::string& path_line(float x, float y, std::string_view op) {
  static std::string line;
  line.clear();
  put_coord(line, x);
  line += ' ';
  put_coord(line, y);
  line += ' ';
  line += op;
  return line;
}

bool finite_point(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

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
  psmoveto(x0, y0, 1);
  bool more = false;
  for (int i = k + 1; i < n; ++i) {
    if (!finite_point(x[i], y[i])) continue;
    float xi = x[i];
    float yi = y[i];
    pslineto(&xi, &yi, 1);
    more = true;
  }
  if (!more && single_back) pslineto(&x0, &y0, 1);
  return true;
}

}  // namespace

std::string pscoord(float v) {
  std::string t;
  put_coord(t, v);
  return t;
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
    psout(path_line(x, y, "moveto"));
    p.lpathopen = 1;
  } else if (mode == 0) {
    psout(path_line(x, y, "moveto"));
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
    psout(path_line(x[i], y[i], "lineto"));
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
