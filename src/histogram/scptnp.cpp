// The point count of the next curve of the histogram drawing.
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

using namespace hst;

namespace {
// Sets the point count np of the next curve and stores it in ptblock.np. inter 2 or 3 reads the
// stored count and 4 or 5 starts from 11. An even inter then opens a menu loop in which answer 10
// asks for a count in [1, curvebufsize] and 99 leaves. The count is finally clamped and stored.
constexpr Ident kPtnp{"scptnp", " 1.2", "2015-11-16"};
}  // namespace

void scptnp(int& np, int inter) {
  if (inter == 2 || inter == 3) {
    np = ptblock.np;
  } else if (inter == 4 || inter == 5) {
    np = 11;
    menuhead(kPtnp);
    put(Line().item("INITIALIZING NUMBER OF POINTS TO:").i(np, 7));
  }
  if (!odd(inter)) {
    // The menu is written whatever the output levels.
    for (;;) {
      menuhead(kPtnp);
      dashes43();
      put(fixlen("RUNNING POINT PARAMETERS:", 43));
      dashes43();
      put(Line().item("max nb of points ................").i(curvebufsize, 7));
      put(Line().item("nb of points ..................10").i(np, 7));
      // A curve of np points has np - 1 segments: 11 points give 10.
      put(Line().item("nb of segments ..................").i(np - 1, 7));
      dashes43();
      put("EXIT ..........................99");
      menutail();
      // ans is passed as its own default, so the default answer is 99 and ends the loop.
      int ans = 99;
      int ierr = 0;
      inintegdef(ans, "your choice", ans, ierr);
      if (ans == 99) break;
      if (ans == 10) inintegvindef(np, "nb of pts per curve", np, 1, curvebufsize, ierr);
    }
  }
  // These checks also cover counts that never went through the menu. With curvebufsize 30, a count
  // of 40 becomes 30 and not all data is plotted; a count below 1 becomes 1 and is reported as an
  // error.
  if (np > curvebufsize) {
    warnhead(kPtnp);
    put(Line().item("nb of points =").i(np, 7).item("> curve buffer size =").i(curvebufsize, 7));
    np = curvebufsize;
    put(Line().item("===> reset nb of points =").i(np, 7));
    put("===> WILL NOT PLOT ALL THE DATA");
    warningtail00();
  } else if (np == 1 && inter != 6 && inter != 7) {
    warnhead(kPtnp);
    put(Line().item("nb of points =").i(np, 7));
    put("===> WILL PLOT ONLY ONE POINT");
    warningtail00();
  } else if (np < 1) {
    errhead(kPtnp);
    put(Line().item("nb of points np =").i(np, 7));
    put("===> UPSTREAM PROBLEM ?");
    put("Increment inconsistent with bounds ?");
    np = 1;
    put(Line().item("===> RESETTING np =").i(np, 7));
    errortail00();
  }
  ptblock.np = np;
}

}  // namespace torvanik
