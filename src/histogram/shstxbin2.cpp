// The bins of the x axis of a histogram: range, number of equal bins, tick and label
// spacing, and the x label of the histogram.
#include <cmath>
#include <limits>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"
#include "numeric/saturate.h"

namespace torvanik {

using namespace hst;

namespace {

// Sets the bins of the x axis used by histogram nb, and the histogram's x label. A working Xbins
// is filled from the arguments, the defaults or the stored axis. Each loop round then runs
// validate, which clamps bad values and can turn an odd mode even, and an even mode shows the menu
// and applies one answer. On exit the bounds, tick and label spacing and the label are written to
// blkhst8 and returned, with the bounds spaced by the width that validate derives.
constexpr Ident kXbin{"shstxbin", " 7.0", "06-10-2009"};

void realline(std::string_view text, float v) { put(Line().item(text).f(v, 12, 3)); }

// The bin count of a width: the quotient truncated, saturated at the largest integer
// (also when it is not finite).
int bincount(float range, float width) {
  const float q = range / width;
  if (!std::isfinite(q)) return std::numeric_limits<int>::max();
  // Example: range 10 and width 3 give 3.33, so 3 bins.
  return isat(q);
}

struct Xbins {
  float xmin, xmax;
  int nbin, nbintic, nlabint;
  // w is derived and never taken from the caller: validate sets it to the range divided by the
  // count.
  float w;
};

// The validation pass; true when a check falls back to the dialogue.
bool validate(Xbins& b) {
  bool fallback = false;
  // A count below 1 or above maxhstbin becomes maxhstbin rather than the nearest limit, so 0 also
  // becomes maxhstbin.
  if (b.nbin < 1 || b.nbin > maxhstbin) {
    errhead(kXbin);
    putiv("nb of intervals =", b.nbin);
    put(Line().item("is outside [").i(1, 3).item(",").i(maxhstbin, 3).item("]"));
    b.nbin = maxhstbin;
    putiv("==> RESET nb of intervals to max =", b.nbin);
    errortail00();
    fallback = true;
  }
  // Equal bounds fail too, since they would give a zero width.
  if (b.xmin >= b.xmax) {
    errhead(kXbin);
    realline("xmin =", b.xmin);
    realline("xmax =", b.xmax);
    put("xmin > xmax");
    b.xmin = 0.0f;
    b.xmax = 10.0f;
    put("==> RESET to:");
    realline("xmin =", b.xmin);
    realline("xmax =", b.xmax);
    errortail00();
    fallback = true;
  }
  // This reset is only a warning and does not force the menu open.
  if (b.nbintic < 1 || b.nbintic > b.nbin) {
    warnhead(kXbin);
    putiv("nb of intervals             =", b.nbin);
    putiv("nb of intervals within tics =", b.nbintic);
    b.nbintic = b.nbin;
    putiv("==> RESET nb of intervals within tics =", b.nbintic);
    warningtail00();
  }
  b.w = (b.xmax - b.xmin) / static_cast<float>(b.nbin);
  return fallback;
}

void listing(const Xbins& b, const std::string& xlabel, int nb) {
  menutop("X axis bin setting", "Histogram nb            :", nb);
  dashes32();
  putiv("X axis nb               :", blkhst8.ixhst0[nb]);
  putiv("Max nb of x - axes      :", maxhstaxis);
  putiv("Max nb of x - intervals :", maxhstbin);
  dashes32();
  put(Line().item("x-label ........................120").item(xlabel));
  realline("value mini .....................200", b.xmin);
  realline("value maxi .....................300", b.xmax);
  putiv("nb of bins .....................400", b.nbin);
  putiv("bins within major tics .........450", b.nbintic);
  putiv("major intervals between labels .460", b.nlabint);
  realline("interval size ..................500", b.w);
  dashes43();
  put("EXIT ............................99");
}

// Item 500: a width typed by the user, turned into a bin count and made exact for it.
void widthitem(Xbins& b) {
  dashes43();
  put("The interval width you enter below");
  put("  need not be accurate.");
  put("It will be readjusted so that");
  put("  the whole range remains a multiple of it");
  dashes43();
  int ierr = 0;
  float w = b.w;
  inrealdef(w, "interval width", w, ierr);
  while (w <= 0.0f) {
    errhead(kXbin);
    realline("interval width", w);
    put("REQUIRED interval size > 0");
    put("==> ASK AGAIN");
    errortail00();
    inrealdef(w, "interval width", w, ierr);
  }
  const float range = b.xmax - b.xmin;
  // Example: xmin 0, xmax 10 and a typed width of 3 give 3 bins of width 3.333. A width of 20
  // gives 0 bins, which the next validate pass turns into maxhstbin.
  b.nbin = bincount(range, w);
  // A width larger than the range gives no bin: the width typed is kept.
  if (b.nbin != 0) w = range / static_cast<float>(b.nbin);
  b.w = w;
  realline("adjusted interval width", w);
}

}  // namespace

void shstxbin2(float& xmin, float& xmax, int& nbin, int& nbintic, int& nlabint,
               std::string& xlabel, int& nb, int inter) {
  int mode = inter;
  const NbResult r = nbcheck(nb, kXbin, NbOrder::number_count_capacity, NbReact::raise_axis);
  if (r == NbResult::stop) return;
  // A reset number also opens the menu in an odd mode, by lowering the mode by one.
  if (r == NbResult::reset && odd(mode)) mode -= 1;
  Blkhst8& h = blkhst8;
  const int ix = h.ixhst0[nb];
  // Without a valid axis index nothing is read or stored, and the arguments stay as they were.
  if (ix < 1 || ix > maxhstaxis) return;
  const std::size_t len = xlabel.size();
  Xbins b{xmin, xmax, nbin, nbintic, nlabint, 0.0f};
  std::string label = xlabel;
  if (mode == 4 || mode == 5) {
    menuhead(kXbin);
    putiv("INITIALISING X AXIS OF HISTOGRAM NB:", nb);
    b = Xbins{0.0f, 10.0f, 10, 5, 1, 0.0f};
    label = fixlen("X-undefined", len);
  } else if (mode == 2 || mode == 3) {
    const int n = h.nbinhst0[ix];
    // A stored count out of range also leaves without any change.
    if (n < 1 || n > maxhstbin) return;
    b = Xbins{h.xbndhst0(1, ix), h.xbndhst0(n + 1, ix), n, h.nxtichst0[ix], h.nxlabhst0[ix], 0.0f};
    label = fixlen(h.labelhst0(5, nb).sv(), len);
  }
  for (;;) {
    // Every round begins with validation, so 99 is only reached right after a pass, and the values
    // stored have passed it.
    if (validate(b) && odd(mode)) mode -= 1;
    if (odd(mode)) break;
    int ans = 0;
    for (;;) {  // the menu; 120 shows it again without a validation pass
      menuhead(kXbin);
      // The listing is printed only when iocom.lwito[2] is nonzero; the question is asked either
      // way.
      if (iocom.lwito[2] != 0) {
        listing(b, label, nb);
        menutail();
      }
      ans = 99;
      int ierr = 0;
      inintegdef(ans, "your choice", ans, ierr);
      if (ans != 120) break;
      const std::string dflt = label;
      inchardef(label, "histogram x-label", dflt, ierr);
    }
    if (ans == 99) break;
    int ierr = 0;
    switch (ans) {
      case 200: inrealdef(b.xmin, "minimum value", b.xmin, ierr); break;
      case 300: inrealdef(b.xmax, "maximum value", b.xmax, ierr); break;
      case 400: inintegvindef(b.nbin, "nb of intervals", b.nbin, 1, maxhstbin, ierr); break;
      case 450:
        inintegvindef(b.nbintic, "nb of intervals within major tics", b.nbintic, 1, b.nbin, ierr);
        break;
      case 460:
        inintegvindef(b.nlabint, "major intervals between labels", b.nlabint, 1,
                      b.nbin / b.nbintic, ierr);
        break;
      case 500: widthitem(b); break;
      default: break;
    }
  }
  h.nbinhst0[ix] = b.nbin;
  h.labelhst0(5, nb).set(label);
  h.xbndhst0(1, ix) = b.xmin;
  // The last bound is set to xmax directly, and the bounds between are built from xmin by adding
  // w. For example, 0 to 10 in 4 bins gives 0, 2.5, 5, 7.5 and 10.
  h.xbndhst0(b.nbin + 1, ix) = b.xmax;
  for (int j = 2; j <= b.nbin; ++j) h.xbndhst0(j, ix) = h.xbndhst0(j - 1, ix) + b.w;
  h.nxtichst0[ix] = b.nbintic;
  h.nxlabhst0[ix] = b.nlabint;
  xmin = b.xmin;
  xmax = b.xmax;
  nbin = b.nbin;
  nbintic = b.nbintic;
  nlabint = b.nlabint;
  xlabel = label;
}

}  // namespace torvanik
