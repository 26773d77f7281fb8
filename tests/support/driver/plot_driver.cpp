// Driver commands for the plot core: the transform set-ups and dialogues, the
// subplot selection, the plot scaling and the transform query. After each call
// the values the routine returned are written on a line starting " driver:".
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "plot/plotopen.h"
#include "plot/plt1blk.h"
#include "plot/subplots.h"
#include "plot/transforms.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

void show(std::initializer_list<float> v) {
  Line l;
  l.item("driver:");
  for (float x : v) l.item(fmt_g(x, 14, 7));
  wline(6, l);
}

}  // namespace

// mus2cm1 xcm0 ycm0 xx xy yx yy
TORVANIK_DRIVER(mus2cm1) {
  float v[6];
  for (int i = 0; i < 6; ++i) v[i] = argf(a, static_cast<std::size_t>(i + 1));
  mus2cm1(v[0], v[1], v[2], v[3], v[4], v[5]);
  show({v[0], v[1], v[2], v[3], v[4], v[5]});
}

// mus2cm2 xcm0 ycm0 xu0 yu0 xx xy yx yy
TORVANIK_DRIVER(mus2cm2) {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = argf(a, static_cast<std::size_t>(i + 1));
  mus2cm2(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  show({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
}

// mus2cm3 xcm0 ycm0 xlcm ylcm xumin xumax yumin yumax isoxy
TORVANIK_DRIVER(mus2cm3) {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = argf(a, static_cast<std::size_t>(i + 1));
  int iso = argi(a, 9);
  mus2cm3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], iso);
  show({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], static_cast<float>(iso)});
}

// sus2cm3 inter xcm0 ycm0 xlcm ylcm xumin xumax yumin yumax isoxy
TORVANIK_DRIVER(sus2cm3) {
  float v[8];
  for (int i = 0; i < 8; ++i) v[i] = argf(a, static_cast<std::size_t>(i + 2));
  int iso = argi(a, 10);
  sus2cm3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], iso, argi(a, 1));
  show({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], static_cast<float>(iso)});
}

// ssubplot isubplot inter: shows the returned number and the current subplot
TORVANIK_DRIVER(ssubplot) {
  int k = argi(a, 1);
  ssubplot(k, argi(a, 2));
  wline(6, Line().item("driver: isubplot =").i(k, 4).item("isub =").i(plt1blk.isub, 4));
}

TORVANIK_DRIVER(splotscaling) { splotscaling(argi(a, 1)); }

// splotunits imat inter: shows the returned offset and matrix (or what was there)
TORVANIK_DRIVER(splotunits) {
  float v[2] = {-1, -1}, m[4] = {-1, -1, -1, -1};
  splotunits(v, m, argi(a, 1), argi(a, 2));
  show({v[0], v[1], m[0], m[1], m[2], m[3]});
}

// us2cm xu yu: one point of the current subplot in cm
TORVANIK_DRIVER(us2cm) {
  float x = argf(a, 1), y = argf(a, 2);
  us2cm(&x, &y, &x, &y, 1);
  show({x, y});
}

// plinit name mode ('~' for blanks in the name): shows the name the device returned
TORVANIK_DRIVER(plinit) {
  std::string name = args(a, 1);
  plinit(name, argi(a, 2, 2));
  wline(6, Line().item("driver: name = '" + name + "' lplotopen =").i(iocom.lplotopen, 2));
}

TORVANIK_DRIVER(plend) {
  plend();
  wline(6, Line().item("driver: lplotopen =").i(iocom.lplotopen, 2));
}

TORVANIK_DRIVER(newpage) {
  newpage();
  wline(6, Line().item("driver: lplotopen =").i(iocom.lplotopen, 2));
}
