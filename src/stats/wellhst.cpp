// Set-up of the five well histograms: calipers, DC, full and half turn, deviation.
#include "stats/wellhst.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

// The histogram numbers of the five well histograms; initialise sets each one to its position, so
// nbcaliper is 1 and nbdevi90 is 5.
Wellhisblk wellhisblk;

namespace {

constexpr const char* kName = "swellhst";
constexpr const char* kVersion = " 4.0";
constexpr const char* kDate = "2019-07-29";

using hst::dashes43;
using hst::put;

// One histogram's x axis: the range, the number of bins and the tick and label settings passed to
// shstxbin2, the axis label, and up to four further labels, each a label number with its text,
// drawn by shstlabel.
struct WellAxis {
  float xmin, xmax;
  int bins, ticks, labels;
  const char* xlabel;
  int nfurther;
  struct {
    int k;
    const char* text;
  } further[4];
};

// Entry k-1 describes histogram k. For example, 0..360 in 72 bins gives 5-degree bins, 0..180 in
// 36 bins also gives 5, and the caliper axis gives 1 cm bins over 0..50.
const WellAxis kAxes[5] = {
    {0, 50, 50, 5, 2, "CALIPER (cm)", 0, {}},
    {0, 20, 20, 5, 1, "DC", 0, {}},
    {0, 360, 72, 6, 3, "Angle[360]", 2, {{1, "X"}, {2, "Y"}}},
    {0, 180, 36, 6, 3, "Angle[180]", 4, {{1, "X"}, {2, "Y"}, {3, "-X"}, {4, "-Y"}}},
    {0, 30, 30, 5, 2, "Devi[90]", 2, {{1, "Horizontal"}, {4, "Vertical"}}},
};

// The member of wellhisblk for histogram k; any k other than 1..4 falls to nbdevi90.
int& field(int k) {
  switch (k) {
    case 1: return wellhisblk.nbcaliper;
    case 2: return wellhisblk.nbdc;
    case 3: return wellhisblk.nbangle360;
    case 4: return wellhisblk.nbangle180;
    default: return wellhisblk.nbdevi90;
  }
}

// The order matters: the global histogram setting (shstall with imodif 3 in the caller's mode),
// five histograms, label 6 "N=Ntotal" on each, then each histogram's axis and further labels, and
// last the clear and the drawing settings.
void initialise(int inter) {
  submenuhead(kName, kVersion, kDate);
  put("INITIALIZING TORVANIK HISTOGRAMS");
  int imodif = 3;
  shstall(imodif, inter);
  int nb = 5;
  shstnb(nb, 1);
  for (int k = 1; k <= 5; ++k) {
    std::string text = "N=Ntotal";
    int idraw = 1;
    int lab = 6;
    int h = k;
    shstlabel(text, idraw, lab, h, 1);
  }
  for (int k = 1; k <= 5; ++k) {
    const WellAxis& a = kAxes[k - 1];
    int& f = field(k);
    // Histogram k gets number k, and its x index is also k.
    f = k;
    int ix = k;
    shstxind(ix, f, 1);
    float xmin = a.xmin;
    float xmax = a.xmax;
    int bins = a.bins;
    int ticks = a.ticks;
    int labels = a.labels;
    std::string xlabel = a.xlabel;
    shstxbin2(xmin, xmax, bins, ticks, labels, xlabel, f, 1);
    for (int j = 0; j < a.nfurther; ++j) {
      std::string text = a.further[j].text;
      int idraw = 1;
      int lab = a.further[j].k;
      shstlabel(text, idraw, lab, f, 1);
    }
  }
  for (int k = 1; k <= 5; ++k) {
    int h = k;
    hstclear(h);
    int ytype = 1;
    shstyextype(ytype, h, 1);
    int style = 11;
    shstplotstyle(style, h, 1);
    int type = 1;
    shstplotype(type, h, 1);
    int colour = 3;
    shstfillcolor(colour, h, 1);
  }
}

// Loops until the answer is 99, which is also the default. Answer 10 runs shstall with imodif 1 in
// mode 2. Any other answer just redraws the menu.
void layoutmenu() {
  for (;;) {
    submenuhead(kName, kVersion, kDate);
    dashes43();
    put("HISTOGRAMS LAYOUT");
    dashes43();
    put("modify histogram ......................10");
    dashes43();
    put("EXIT ..................................99");
    menutail();
    int choice = 99;
    int ierr = 0;
    inintegdef(choice, "your choice", 99, ierr);
    if (choice == 99) return;
    if (choice == 10) {
      int imodif = 1;
      shstall(imodif, 2);
    }
  }
}

}  // namespace

// Mode 4 initialises and then runs the layout menu. Mode 5 only initialises. Other even modes only
// run the menu, and other odd modes do nothing.
void swellhst(int inter) {
  if (inter == 4 || inter == 5) initialise(inter);
  if (inter % 2 == 0) layoutmenu();
}

}  // namespace torvanik
