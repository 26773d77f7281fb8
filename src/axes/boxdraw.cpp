// Drawing of a box of four sides in user units of the current subplot, each side a
// plain line or an annotated axis whose ticks, labels and title point out of the box.
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "axes/axes_text.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "numeric/matrix.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "plot/transforms.h"

namespace torvanik {

namespace {

using namespace axestext;

// The annotation of one axis as the box hands it to each of its sides.
struct Annot {
  float wau1, wau2, waud;
  std::string_view title;
  int nawdig;
  float walas;
  int nasubint, nlabintk;
};

// One side from (xa, ya) to (xb, yb) in user units.
void side(float xa, float ya, float xb, float yb, int border, float outward, const Annot& a,
          int ilabdir) {
  const float xu[2] = {xa, xb};
  const float yu[2] = {ya, yb};
  if (border == 0) {
    usline(xu, yu, 2);
    return;
  }
  float xc[2], yc[2];
  us2cm(xc, yc, xu, yu, 2);
  cmaxis11(xc[0], yc[0], xc[1], yc[1], outward, a.nasubint, a.nlabintk, a.wau1, a.wau2, a.waud,
           a.nawdig, a.walas, ilabdir, a.title);
}

}  // namespace

void usbax6(float xus1, float xus2, float yus1, float yus2, float xwau1, float xwau2,
            float xwaud, std::string_view xtitle, int xnawdig, float xwalas, int xnasubint,
            int xnlabintk, float ywau1, float ywau2, float ywaud, std::string_view ytitle,
            int ynawdig, float ywalas, int ynasubint, int ynlabintk, int imark, int itop,
            int ibottom, int ileft, int iright) {
  float v0[2] = {0.0f, 0.0f};
  float m[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  splotunits(v0, m, 1, 3);
  float det = 0.0f;
  m22determt(det, m);
  const float tsign = det >= 0.0f ? 1.0f : -1.0f;
  const float xsign = xus1 <= xus2 ? 1.0f : -1.0f;
  const float ysign = yus1 <= yus2 ? 1.0f : -1.0f;
  const float outward = xsign * ysign * tsign * 90.0f;

  const Annot xa{xwau1, xwau2, xwaud, xtitle, xnawdig, xwalas, xnasubint, xnlabintk};
  const Annot ya{ywau1, ywau2, ywaud, ytitle, ynawdig, ywalas, ynasubint, ynlabintk};
  const bool yup = ysign > 0.0f;
  const bool xup = xsign > 0.0f;
  side(xus1, yus2, xus2, yus2, yup ? itop : ibottom, outward, xa, 2);
  side(xus1, yus1, xus2, yus1, yup ? ibottom : itop, -outward, xa, 2);
  side(xus1, yus1, xus1, yus2, xup ? ileft : iright, outward, ya, 1);
  side(xus2, yus1, xus2, yus2, xup ? iright : ileft, -outward, ya, 1);

  if (imark == 1) {
    if (xus1 < 0.0f && 0.0f < xus2) {
      const float xu[2] = {0.0f, 0.0f};
      const float yu[2] = {yus1, yus2};
      usline(xu, yu, 2);
    }
    if (yus1 < 0.0f && 0.0f < yus2) {
      const float xu[2] = {xus1, xus2};
      const float yu[2] = {0.0f, 0.0f};
      usline(xu, yu, 2);
    }
  }
}

void d1bx2d(int ibox) {
  constexpr std::string_view name{"d1bx2d     "};
  constexpr std::string_view vers{" 1.1"};
  constexpr std::string_view date{"2012-05-09"};
  if (ibox != 1) {
    errorhead(name, vers, date);
    put(Line().item("trying to draw box nb =").i(ibox, 4));
    put(Line().item("max box nb =").i(maxbox, 4));
    put("===> NO ACTION");
    errortail00();
    return;
  }
  const int ix = axisblk7a.ibxaxis[ibox];
  const int iy = axisblk7a.ibyaxis[ibox];
  // A box whose axes were never stored has no axes to draw.
  for (const int iaxis : {ix, iy}) {
    if (iaxis < 1 || iaxis > maxaxis) {
      errorhead(name, vers, date);
      put(Line().item("trying to draw axis nb =").i(iaxis, 4));
      put(Line().item("max axis nb =").i(maxaxis, 4));
      put("===> NO ACTION");
      errortail00();
      return;
    }
  }
  const Axisblk7a& a = axisblk7a;
  usbax6(a.usa1[ix], a.usa2[ix], a.usa1[iy], a.usa2[iy], a.wau1[ix], a.wau2[ix], a.waud[ix],
         axisblk7b.walab[ix], a.nawdig[ix], a.walas[ix], a.nasubint[ix], a.nlabintk[ix],
         a.wau1[iy], a.wau2[iy], a.waud[iy], axisblk7b.walab[iy], a.nawdig[iy], a.walas[iy],
         a.nasubint[iy], a.nlabintk[iy], a.ibmark[ibox], a.ibborder(4, ibox),
         a.ibborder(3, ibox), a.ibborder(1, ibox), a.ibborder(2, ibox));
}

}  // namespace torvanik
