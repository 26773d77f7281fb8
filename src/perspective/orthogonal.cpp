// The orthogonal projection: the view along one space axis.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "perspective/projection.h"
#include "perspective/projpoint.h"
#include "perspective/projtext.h"

namespace torvanik {

Orthocom orthocom;

namespace {

const char* const kName = "sorthoproj ";
using projtext::put;

void head() { submenuhead(kName, " 2.2", "2020-09-02"); }

}  // namespace

void sorthoproj(int& iortho, int inter) {
  // 1. Mode.
  if (inter == 2 || inter == 3) {
    iortho = orthocom.iortho;
  } else if (inter == 4 || inter == 5) {
    iortho = 3;
    head();
    put(" INITIALIZING ORTHOGONAL PROJECTION");
    put(" TO: // z");
  } else if (iortho < 1 || iortho > 3) {
    // The caller's view must be one of the three.
    projtext::resetframe(kName, " 2.2", "2020-09-02", "iortho", iortho, 3);
  }
  // 2. Menu.
  if (inter == 0 || inter == 2 || inter == 4) {
    head();
    put("AVAILABLE ORTHOGONAL PROJECTIONS:       ");
    put(std::string(40, '-'));
    put(" // x into y,z plane .................1 ");
    put(" // y into x,z plane .................2 ");
    put(" // z into x,y plane .................3 ");
    menutail();
    int ierr = 0;
    inintegvindef(iortho, "your choice", iortho, 1, 3, ierr);
  }
  // 3. Store.
  orthocom.iortho = iortho;
}

void orthoprojn(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
                bool* drawable) {
  const int v = orthocom.iortho;
  if (v < 1 || v > 3) {
    // No view: the outputs keep what they held, and none of them is drawn.
    for (int i = 0; drawable && i < n; ++i) drawable[i] = false;
    return;
  }
  const float* px = v == 1 ? Y : X;
  const float* py = v == 3 ? Y : Z;
  for (int i = 0; i < n; ++i) projpoint(xp, yp, drawable, i, px[i], py[i]);
}

}  // namespace torvanik
