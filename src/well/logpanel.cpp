// Depth-log panel helpers: framing one panel and picking the points of one class.
#include <string>

#include "axes/axes.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "well/wellplot.h"

namespace torvanik {

void slogbox(int isub, int ixaxis, int iyaxis, int iannot, std::string_view title) {
  // Title: the label of the x axis, cut or padded to the label length.
  {
    float u1 = 0.0f, u2 = 0.0f, w1 = 0.0f, w2 = 0.0f, wd = 0.0f, sz = 0.0f;
    std::string lab(axlablen, ' ');
    int nd = 0, ns = 0, nl = 0;
    s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, ixaxis, 3);
    lab.assign(title.substr(0, axlablen));
    lab.resize(axlablen, ' ');
    s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, ixaxis, 1);
  }

  // Frame: box 1 on the two axes, left and right sides annotated as iannot says.
  {
    int ix = 0, iy = 0, il = 0, ir = 0, ib = 0, it = 0, ic = 0, im = 0;
    std::string lab(bxlablen, ' ');
    s1bx2d(ix, iy, il, ir, ib, it, ic, im, lab, 1, 3);
    ix = ixaxis;
    iy = iyaxis;
    switch (iannot) {
      case 1: il = 1; ir = 0; break;
      case 2: il = 0; ir = 1; break;
      case 3: il = 1; ir = 1; break;
      case 4: il = 0; ir = 0; break;
      default: break;  // the stored sides
    }
    s1bx2d(ix, iy, il, ir, ib, it, ic, im, lab, 1, 1);
  }

  // Subplot and scaling: user x over the x axis's span, depth downward.
  int k = isub;
  ssubplot(k, 1);
  float xcm0 = 0.0f, ycm0 = 0.0f, xl = 0.0f, yl = 0.0f;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xl, yl, xmin, xmax, ymin, ymax, iso, 3);
  g1axbd(xmin, xmax, ixaxis);
  g1axbd(ymax, ymin, iyaxis);
  sus2cm3(xcm0, ycm0, xl, yl, xmin, xmax, ymin, ymax, iso, 1);

  if (iannot != 0) d1bx2d(1);
}

void extractxy(float* xo, float* yo, int& nout, const float* x, const float* y,
               const int* icode, int n, int key) {
  // One element at a time: the output position never passes the input position, so
  // the outputs may be the inputs themselves.
  nout = 0;
  for (int j = 0; j < n; ++j) {
    if (icode[j] != key) continue;
    const float xv = x[j];
    const float yv = y[j];
    xo[nout] = xv;
    yo[nout] = yv;
    ++nout;
  }
}

}  // namespace torvanik
