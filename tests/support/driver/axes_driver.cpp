// Driver commands for the axes and boxes: the link, axis and box dialogues, the axis
// list menu and the drawing of axes and boxes. After each call the values returned
// and the record of the axis or box are written on lines starting " driver:".
#include <string>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "driver/driver.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

// A text argument ('~' for a blank) blank-padded to len characters (len 0: as given).
std::string padded(const Args& a, std::size_t k, int len) {
  std::string s = args(a, k);
  if (len > 0) s.resize(static_cast<std::size_t>(len), ' ');
  return s;
}

void showaxis(int i) {
  if (i < 1 || i > maxaxis) return;
  const Axisblk7a& r = axisblk7a;
  wline(6, Line()
               .item("driver: stored axis")
               .i(i, 3)
               .item("us")
               .f(r.usa1[i], 9, 3)
               .f(r.usa2[i], 9, 3)
               .item("wa")
               .f(r.wau1[i], 9, 3)
               .f(r.wau2[i], 9, 3)
               .f(r.waud[i], 9, 3)
               .item("size")
               .f(r.walas[i], 6, 3)
               .item("dig sub lab")
               .i(r.nawdig[i], 3)
               .i(r.nasubint[i], 3)
               .i(r.nlabintk[i], 3)
               .item("link")
               .i(r.iuswdtyp[i], 2)
               .g(r.waous[i], 13, 6));
  wline(6, Line().item("driver: stored label '" + axisblk7b.walab[i] + "'"));
}

void showbox() {
  const Axisblk7a& r = axisblk7a;
  wline(6, Line()
               .item("driver: stored box axes")
               .i(r.ibxaxis[1], 3)
               .i(r.ibyaxis[1], 3)
               .item("borders")
               .i(r.ibborder(1, 1), 3)
               .i(r.ibborder(2, 1), 3)
               .i(r.ibborder(3, 1), 3)
               .i(r.ibborder(4, 1), 3)
               .item("clip mark")
               .i(r.ibclip[1], 3)
               .i(r.ibmark[1], 3));
  wline(6, Line().item("driver: stored box label '" + axisblk7b.bblab[1] + "'"));
}

}  // namespace

// g1axbd iaxis
TORVANIK_DRIVER(g1axbd) {
  float u1 = -1.0f, u2 = -1.0f;
  g1axbd(u1, u2, argi(a, 1));
  wline(6, Line().item("driver: u1 u2 =").g(u1, 13, 6).g(u2, 13, 6));
}

// s1axuswdtyp itype scale iaxis inter
TORVANIK_DRIVER(s1axuswdtyp) {
  int t = argi(a, 1);
  float s = argf(a, 2);
  const int i = argi(a, 3);
  s1axuswdtyp(t, s, i, argi(a, 4));
  wline(6, Line().item("driver: itype scale =").i(t, 4).g(s, 13, 6));
  showaxis(i);
}

// s1axis1 usa1 usa2 wau1 wau2 waud walas label nawdig nasubint nlabintk iaxis inter [len]
TORVANIK_DRIVER(s1axis1) {
  float v[6];
  for (int k = 0; k < 6; ++k) v[k] = argf(a, static_cast<std::size_t>(k + 1));
  std::string lab = padded(a, 7, argi(a, 13, 0));
  int nd = argi(a, 8), ns = argi(a, 9), nl = argi(a, 10);
  const int i = argi(a, 11);
  s1axis1(v[0], v[1], v[2], v[3], v[4], v[5], lab, nd, ns, nl, i, argi(a, 12));
  wline(6, Line().item("driver: returned").f(v[0], 9, 3).f(v[1], 9, 3).f(v[2], 9, 3)
               .f(v[3], 9, 3).f(v[4], 9, 3).f(v[5], 9, 3).i(nd, 3).i(ns, 3).i(nl, 3));
  wline(6, Line().item("driver: returned label '" + lab + "'"));
  showaxis(i);
}

// s1axis usa1 usa2 wau1 wau2 waud walas label nawdig nasubint iaxis inter [len]
TORVANIK_DRIVER(s1axis) {
  float v[6];
  for (int k = 0; k < 6; ++k) v[k] = argf(a, static_cast<std::size_t>(k + 1));
  std::string lab = padded(a, 7, argi(a, 12, 0));
  int nd = argi(a, 8), ns = argi(a, 9);
  const int i = argi(a, 10);
  s1axis(v[0], v[1], v[2], v[3], v[4], v[5], lab, nd, ns, i, argi(a, 11));
  wline(6, Line().item("driver: returned").f(v[0], 9, 3).f(v[1], 9, 3).f(v[2], 9, 3)
               .f(v[3], 9, 3).f(v[4], 9, 3).f(v[5], 9, 3).i(nd, 3).i(ns, 3));
  wline(6, Line().item("driver: returned label '" + lab + "'"));
  showaxis(i);
}

// snaxis inter
TORVANIK_DRIVER(snaxis) { snaxis(argi(a, 1)); }

// axis_show iaxis: the stored record of one axis
TORVANIK_DRIVER(axis_show) { showaxis(argi(a, 1)); }

// s1bx2d ixaxis iyaxis left right bottom top iclip imark label ibox inter [len]
TORVANIK_DRIVER(s1bx2d) {
  int v[8];
  for (int k = 0; k < 8; ++k) v[k] = argi(a, static_cast<std::size_t>(k + 1));
  std::string lab = padded(a, 9, argi(a, 12, 0));
  s1bx2d(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], lab, argi(a, 10), argi(a, 11));
  Line l;
  l.item("driver: returned");
  for (int k = 0; k < 8; ++k) l.i(v[k], 3);
  wline(6, l);
  wline(6, Line().item("driver: returned label '" + lab + "'"));
  showbox();
}

// d1bx2d ibox
TORVANIK_DRIVER(d1bx2d) { d1bx2d(argi(a, 1)); }

// usbax6 x1 x2 y1 y2 | xwau1 xwau2 xwaud xtitle xdig xsize xsub xlab |
//        ywau1 ywau2 ywaud ytitle ydig ysize ysub ylab | mark top bottom left right
TORVANIK_DRIVER(usbax6) {
  usbax6(argf(a, 1), argf(a, 2), argf(a, 3), argf(a, 4), argf(a, 5), argf(a, 6), argf(a, 7),
         args(a, 8), argi(a, 9), argf(a, 10), argi(a, 11), argi(a, 12), argf(a, 13), argf(a, 14),
         argf(a, 15), args(a, 16), argi(a, 17), argf(a, 18), argi(a, 19), argi(a, 20),
         argi(a, 21), argi(a, 22), argi(a, 23), argi(a, 24), argi(a, 25));
}

// cmaxis11 x1 y1 x2 y2 angle nsub nlab wau1 wau2 waud ndig size labdir title
TORVANIK_DRIVER(cmaxis11) {
  cmaxis11(argf(a, 1), argf(a, 2), argf(a, 3), argf(a, 4), argf(a, 5), argi(a, 6), argi(a, 7),
           argf(a, 8), argf(a, 9), argf(a, 10), argi(a, 11), argf(a, 12), argi(a, 13),
           args(a, 14));
}
