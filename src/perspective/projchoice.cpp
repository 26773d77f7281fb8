// The choice of the projection and the one entry through which every drawing
// projects its points.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "perspective/projection.h"
#include "perspective/projtext.h"

namespace torvanik {

// The current projection number, read by projxyzn on every call and written only at the end of
// sprojxyz.
Projcatype projcatype;

namespace {

const char* const kName = "sprojxyz   ";
const char* const kVers = " 2.6";
const char* const kDate = "2020-06-20";
using projtext::put;

void head() { submenuhead(kName, kVers, kDate); }

void menu(int& iproj) {
  const std::string dashes(40, '-');
  head();
  put(dashes);
  put(" Setting up Projection (X,Y,Z) -> (x,y) ");
  put("        AVAILABLE PROJECTIONS:          ");
  put(dashes);
  put(" Axonometric  .........................1");
  put(" Natural perpective ...................2");
  put(" Orthogonal projection ................3");
  menutail();
  int ierr = 0;
  inintegvindef(iproj, "your choice", iproj, 1, 3, ierr);
}

// Working copies of the projections' parameters, loaded from their records.
struct Work {
  float aa[3], red[3];
  int itype = 1;
  float azimuth, altitude, oepe[3], d;
  int iortho;
  // The records hold 1-based arrays, so element k + 1 of each lands in slot k of the working copy.
  // For example, uaxon.au(1), the angle of Ox, becomes aa[0].
  Work() {
    for (int k = 0; k < 3; ++k) {
      aa[k] = uaxon.au[k + 1];
      red[k] = uaxon.redu[k + 1];
      oepe[k] = unape.uoepe[k + 1];
    }
    azimuth = unape.azimuth;
    altitude = unape.altitude;
    d = unape.d;
    iortho = orthocom.iortho;
  }
};

// Only the dialogue of projection iproj runs, on a fresh copy of the stored parameters. The copy
// is dropped on return, so the caller keeps none of the values the dialogue hands back.
void settings(int iproj, int mode) {
  Work w;
  if (iproj == 1) saxono2(w.aa, w.red, w.itype, mode);
  if (iproj == 2) snatper(w.azimuth, w.altitude, w.oepe, w.d, mode);
  if (iproj == 3) sorthoproj(w.iortho, mode);
}

}  // namespace

void sprojxyz(int& iproj, int inter) {
  // 1. Mode.
  bool reset = false;
  // With inter 0 or 1 the caller's iproj is checked. A value outside 1..3 is reset to 1 and forces
  // the menu, even for the odd value 1, which otherwise shows none.
  if (inter == 0 || inter == 1) {
    if (iproj < 1 || iproj > 3) {
      projtext::resetframe(kName, kVers, kDate, "iproj", iproj, 1);
      reset = true;
    }
  } else if (inter == 2 || inter == 3) {
    iproj = projcatype.iproj;
  } else if (inter == 4 || inter == 5) {
    iproj = 1;
    head();
    put(" INITIALIZING ");
    put(" 1 - DEFAULT PROJECTION TO: axonometric");
  }
  // 2. Menu.
  if (inter % 2 == 0 || reset) menu(iproj);
  // 3. Store.
  projcatype.iproj = iproj;
  // 4. Settings of the projections.
  if (inter == 4 || inter == 5) {
    head();
    put(" INITIALIZING ");
    put(" 2 - ALL PROJECTIONS PARAMETERS");
    // Initialisation passes inter to all three dialogues, whichever projection is current, so each
    // of them is set up once.
    for (int k = 1; k <= 3; ++k) settings(k, inter);
  } else {
    // Caller modes 0 and 1 become dialogue modes 2 and 3: show the stored parameters with or
    // without a menu. Modes 2 and 3 pass through unchanged. For example, inter 0 gives the
    // dialogue of the chosen projection with mode 2.
    settings(iproj, inter == 0 ? 2 : inter == 1 ? 3 : inter);
  }
}

void projxyzn(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
              bool* drawable) {
  // An unknown stored projection is reported, then the choice menu is shown and its answer is
  // stored. The loop then dispatches again and only returns through a projection routine.
  for (;;) {
    switch (projcatype.iproj) {
      case 1: axonon(xp, yp, X, Y, Z, n, drawable); return;
      case 2: natpern(xp, yp, X, Y, Z, n, drawable); return;
      case 3: orthoprojn(xp, yp, X, Y, Z, n, drawable); return;
      default: break;
    }
    errorhead("projxyzn   ", " 2.0", "2020-06-20");
    wline(iocom.outsunit, Line().item(" iproj =").i(projcatype.iproj, 3));
    put(" NO SUCH PROJECTION AVALAIBLE ");
    put(" WILL TRY TO RESET PROJECTION BELOW ");
    errortail00();
    // A valid starting value passes the range check, so no reset frame appears and the menu offers
    // 1 as its default.
    int work = 1;
    sprojxyz(work, 0);
  }
}

}  // namespace torvanik
