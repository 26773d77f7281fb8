// Settings of the number of histograms in use, the x axis of a histogram, its
// y limits and its y extrema type.
#include <algorithm>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

using namespace hst;

namespace {

// Four setters for the histogram state in blkhst8: the number of histograms in use and, for
// histogram nb, its x-axis index, its y limits and its y extrema type. Each resolves a working
// value from inter (4 or 5 a default, 2 or 3 the stored value, otherwise the value passed in). It
// then shows a dialogue when the mode is even and writes the value back. When a check resets a
// value, the mode is lowered so that the user sees the result in the menu.
constexpr Ident kNb{"shstnb", " 4.1", "03-09-2009"};
constexpr Ident kXind{"shstxind", " 1.1", "03-09-2009"};
constexpr Ident kYext{"shstyext", " 7.6", "03-09-2009"};
constexpr Ident kYextype{"shstyextype", " 2.4", "03-09-2009"};

// After a failed check an odd mode goes on with the even mode below it.
int lowered(int w) { return odd(w) ? w - 1 : w; }

}  // namespace

void shstnb(int& n, int inter) {
  int w = inter;
  if (inter == 4 || inter == 5) {
    menuhead(kNb);
    // Zero passes the range check below, but the dialogue item only asks within 1 to maxhst.
    n = 0;
    putiv("INITIALISING NB OF HISTOGRAMS TO:", n);
  } else if (inter == 2 || inter == 3) {
    n = blkhst8.nhst;
  } else if (n < 0 || n > maxhst) {
    errhead(kNb);
    putiv("setting nb of histogram =", n);
    putiv("maximum nb of histogram =", maxhst);
    // An out-of-range count is clamped to maxhst in both directions: -1 becomes maxhst as well.
    n = maxhst;
    putiv("==> RESET nb of histogram to max=", n);
    errortail00();
    // Lowering turns 3 into 2 and 1 into 0, so after the reset the menu still opens.
    w = lowered(inter);
  }
  if (!odd(w)) {
    dialogue(
        kNb,
        [&] {
          dashes43();
          put("Setting number of histograms");
          dashes43();
          putiv("Maximum nb of histograms:", maxhst);
          putiv("Current nb of histograms:", blkhst8.nhst);
          putiv("New     nb of histograms:", n);
          dashes43();
          put("Choose nb of histograms ...100");
          dashes43();
          put("EXIT .......................99");
        },
        [&](int ans) {
          int ierr = 0;
          if (ans == 100) inintegvindef(n, "nb of histograms to use", n, 1, maxhst, ierr);
        });
  }
  blkhst8.nhst = n;
}

void shstxind(int& ix, int& nb, int inter) {
  int w = inter;
  // Here nbcheck works on nb itself with NbReact::raise. A stop result leaves at once; a reset
  // result goes on with the mode lowered so the menu opens.
  const NbResult r = nbcheck(nb, kXind, NbOrder::number_count_capacity, NbReact::raise);
  if (r == NbResult::stop) return;
  if (r == NbResult::reset) w = lowered(w);
  // The passed index is checked before the mode picks its value. So in modes 2 to 5 a bad ix still
  // prints the error and lowers the mode, even though ix is then replaced.
  if (ix < 1 || ix > maxhstaxis) {
    errhead(kXind);
    putiv("histogram nb =", nb);
    putiv("current number of histograms =", blkhst8.nhst);
    putiv("maximum number of histograms =", maxhst);
    putiv("X axis nb    =", ix);
    putiv("maximum number of X axis     =", maxhstaxis);
    put(Line().item("axis nb is outside [").i(1, 3).item(",").i(maxhstaxis, 3).item("]"));
    // The fallback axis is the histogram's own number capped at maxhstaxis: with a cap of 4,
    // histogram 6 gets axis 4.
    ix = std::min(nb, maxhstaxis);
    putiv("==> RESET axis nb =", ix);
    errortail00();
    w = lowered(w);
  }
  if (w == 4 || w == 5) {
    menuhead(kXind);
    putiv("INITIALISING X AXIS INDEX OF HISTOGRAM NB:", nb);
    ix = std::min(nb, maxhstaxis);
  } else if (w == 2 || w == 3) {
    ix = blkhst8.ixhst0[nb];
  }
  if (!odd(w)) {
    dialogue(
        kXind,
        [&] {
          menutop("X axis index setting", "histogram nb            :", nb);
          dashes43();
          putiv("Maximum number of X axis:", maxhstaxis);
          putiv("Current X axis index    :", blkhst8.ixhst0[nb]);
          putiv("New     X axis index    :", ix);
          dashes43();
          put("Choose new X axis index ...100");
          dashes43();
          put("EXIT .......................99");
        },
        [&](int ans) {
          int ierr = 0;
          if (ans == 100) inintegvindef(ix, "X axis index", ix, 1, maxhstaxis, ierr);
        });
  }
  blkhst8.ixhst0[nb] = ix;
}

void shstyext(float& ymin, float& ymax, int& nb, int inter) {
  int w = inter;
  const NbResult r = nbcheck(nb, kYext, NbOrder::number_count_capacity, NbReact::raise);
  if (r == NbResult::stop) return;
  if (r == NbResult::reset) w = lowered(w);
  // Defaults 0 and 10 match the y range written by the global set-up. ymin is never compared with
  // ymax here.
  if (w == 4 || w == 5) {
    ymin = 0.0f;
    ymax = 10.0f;
  } else if (w == 2 || w == 3) {
    ymin = blkhst8.yminhst0[nb];
    ymax = blkhst8.ymaxhst0[nb];
  }
  if (!odd(w)) {
    dialogue(
        kYext,
        [&] {
          const Blkhst8& h = blkhst8;
          const int ix = h.ixhst0[nb];
          // ixhst0[nb] may lie outside the axes, so the bin count is only read through a valid
          // index and shows 0 otherwise.
          const int nbin = (ix >= 1 && ix <= maxhstaxis) ? h.nbinhst0[ix] : 0;
          menutop("Y axis min-max setting", "histogram nb            :", nb);
          dashes32();
          putiv("X axis    nb              :", ix);
          putiv("Max nb of x axes          :", maxhstaxis);
          putiv("Current nb of x intervals :", nbin);
          putiv("Max nb of x intervals     :", maxhstbin);
          dashes32();
          put(Line().item("current ymax              :").f(h.ymaxhst0[nb], 12, 3));
          put(Line().item("current ymin              :").f(h.yminhst0[nb], 12, 3));
          putiv("current mode              :", h.modehst0[nb], 8);
          putiv("current min               :", h.minihst0[nb], 8);
          putiv("current number of data    :", h.ntothst0[nb], 8);
          dashes43();
          put(Line().item("estimated ymax ..............100").f(ymax, 12, 3));
          put(Line().item("estimated ymin ..............200").f(ymin, 12, 3));
          dashes43();
          put("EXIT .........................99");
        },
        [&](int ans) {
          int ierr = 0;
          if (ans == 100) inrealdef(ymax, "y axis max value", ymax, ierr);
          if (ans == 200) inrealdef(ymin, "y axis min value", ymin, ierr);
        });
  }
  blkhst8.yminhst0[nb] = ymin;
  blkhst8.ymaxhst0[nb] = ymax;
}

void shstyextype(int& ihymaxtypea, int& nb, int inter) {
  int nbc = nb;  // the number is only read
  if (nbcheck(nbc, kYextype, NbOrder::number_count_capacity, NbReact::noaction) != NbResult::ok)
    return;
  // Prints the value with the [0,3] range. Both the reset of a passed type and the rejection of an
  // answer use it.
  auto outside = [](int v) {
    putiv("y extrema type =", v);
    put(Line().item("outside [").i(0, 3).item(",").i(3, 3).item("]"));
  };
  // A passed type outside 0..3 is reset to 0, the default of modes 4 and 5. Stored types read in
  // mode 2 or 3 are not checked.
  int t = ihymaxtypea;
  if (inter == 4 || inter == 5) {
    t = 0;
  } else if (inter == 2 || inter == 3) {
    t = blkhst8.nyextyphst0[nb];
  } else if (t < 0 || t > 3) {
    warnhead(kYextype);
    outside(t);
    t = 0;
    putiv("==> RESET ihymaxtypea =", t);
    warningtail00();
  }
  if (!odd(inter)) {
    dialogue(
        kYextype,
        [&] {
          menutop("Y axis extrema method setting", "Histogram nb            :", nb);
          dashes43();
          putiv("Current y extrema type  :", blkhst8.nyextyphst0[nb]);
          putiv("New     y extrema type  :", t);
          dashes43();
          put("ymin & ymax = last set ........0");
          put("ymax = data mode ..............1");
          put("ymin = data minimum ...........2");
          put("ymin & ymax = mode & mini......3");
          dashes43();
          put("SET & EXIT ...................99");
        },
        [&](int ans) {
          // Only 0 to 3 change the working type; other answers warn and keep it.
          if (ans >= 0 && ans <= 3) {
            t = ans;
          } else {
            warnhead(kYextype);
            outside(ans);
            put("==> NO ACTION");
            warningtail00();
          }
        });
  }
  ihymaxtypea = t;
  blkhst8.nyextyphst0[nb] = t;
}

}  // namespace torvanik
