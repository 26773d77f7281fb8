// The well histogram panels of the statistics pages: up to six histograms or roses in
// the statistics subplots 23 to 28, filled from the depth window of the page.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "depthlog/logpanel.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"
#include "numeric/folding.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "stats/statplot.h"
#include "stats/wellhst.h"
#include "well/welldat.h"
#include "well/wellpara.h"

namespace torvanik {

namespace {

// Columns of rwd1 that the driver derives and the panels read.
constexpr int rwd_statdc = 10;      // DC
constexpr int rwd_statrbcmax = 11;  // RBCmax
// The column that receives the folded angles of each angle panel.
constexpr int rwd_statfold = rwd_scratch1;

// The five page commands, as bits of a panel's command set.
enum PageBit : unsigned {
  p100 = 1u << 0,
  p110 = 1u << 1,
  p200 = 1u << 2,
  p210 = 1u << 3,
  p211 = 1u << 4,
};
constexpr unsigned kAll = p100 | p110 | p200 | p210 | p211;

unsigned pagebit(int command) {
  switch (command) {
    case 100: return p100;
    case 110: return p110;
    case 200: return p200;
    case 210: return p210;
    case 211: return p211;
    default: return 0u;
  }
}

// How a panel fills its histogram and what it writes on the console:
// caliper: no fold, always an X-Y histogram, title first;
// angle:   folded into its window, the histogram's x axis re-ranged to it;
// devi:    no fold and no re-ranging, but a histogram or a rose like the angles.
enum class Kind { caliper, angle, devi };

struct RoseLabel {
  int k;
  const char* text;
  int drawn;
};

struct PanelDesc {
  Kind kind;
  unsigned commands;            // page commands that draw the panel
  bool StatFlags::*present;     // the variable is in the data
  int Wellhisblk::*histogram;   // the well histogram it fills
  int slot;                     // welldat slot of its column, or 0 ...
  int column;                   // ... a derived column of its own
  float period;                 // angle window period (angle panels)
  float Wellpara::*origin;      // angle window origin (angle panels)
  const char* normalising;      // "Normalising" text (angle panels)
  int subplot;                  // subplot of the page, and of command 211
  int subplot211;
  unsigned rose;                // commands that draw it as a rose
  int rosetype;                 // plot type of the rose
  const char* histtitle;
  const char* rosetitle;
  int nlabels;                  // rose labels, set in this order
  RoseLabel labels[4];
};

constexpr RoseLabel kEN[4] = {{1, "East", 1}, {2, "North", 1}, {3, "West", 0}, {4, "South", 0}};

// The panels in their drawing order.
const PanelDesc kPanels[] = {
    {Kind::caliper, kAll, &StatFlags::ldataok, &Wellhisblk::nbcaliper, islot_c1, 0, 0.0f, nullptr,
     nullptr, 23, 25, 0u, 1, "C1 or CAL histogram", nullptr, 0, {}},
    {Kind::caliper, kAll, &StatFlags::lhasc12, &Wellhisblk::nbcaliper, islot_c2, 0, 0.0f, nullptr,
     nullptr, 26, 24, 0u, 1, "C2 histogram", nullptr, 0, {}},
    {Kind::caliper, p110 | p210 | p211, &StatFlags::lhasc12, &Wellhisblk::nbdc, 0, rwd_statdc, 0.0f,
     nullptr, nullptr, 24, 27, 0u, 1, "DC histogram", nullptr, 0, {}},
    {Kind::angle, p100 | p200, &StatFlags::lhasc12, &Wellhisblk::nbangle360, islot_p1az, 0, 360.0f,
     &Wellpara::azorig, "Normalising P1Az with az0 = ", 24, 24, p200, 5, "P1Az [360] histogram",
     "P1Az [360] rose", 4, {kEN[0], kEN[1], kEN[2], kEN[3]}},
    {Kind::angle, kAll, &StatFlags::lhasrb, &Wellhisblk::nbangle360, islot_hazi, 0, 360.0f,
     &Wellpara::haziorig, "Normalising HAZI with hazi0 = ", 25, 23, p200 | p210 | p211, 5,
     "HAZI [360] histogram", "HAZI [360] rose", 4, {kEN[0], kEN[1], kEN[2], kEN[3]}},
    {Kind::devi, p100 | p200, &StatFlags::lhasrb, &Wellhisblk::nbdevi90, islot_devi, 0, 0.0f,
     nullptr, nullptr, 28, 28, p200, 8, "DEVI histogram", "DEVI rose", 0, {}},
    {Kind::angle, p100 | p200, &StatFlags::lhasrb, &Wellhisblk::nbangle360, islot_rb, 0, 360.0f,
     &Wellpara::rborig, "Normalising RB with rb0 = ", 27, 27, p200, 5, "RB [360] histogram",
     "RB [360] rose", 4, {{1, "Right", 1}, {3, "Left", 1}, {2, "Up", 1}, {4, "Down", 1}}},
    {Kind::angle, p110 | p210 | p211, &StatFlags::lhasazcmax, &Wellhisblk::nbangle180, islot_azcmax,
     0, 180.0f, &Wellpara::azcmxorig, "Normalising AzCmax with azcmx0 = ", 28, 28, p210, 5,
     "AzCmax [180] histogram", "AzCmax [180] rose", 4,
     {{1, "East", 1}, {2, "North", 1}, {4, "South", 1}, {3, "West", 0}}},
    {Kind::angle, p110 | p210 | p211, &StatFlags::lhasrb, &Wellhisblk::nbangle180, 0, rwd_statrbcmax,
     180.0f, &Wellpara::rbcmxorig, "Normalising RBCmax with rbcmx0 = ", 27, 26, p210 | p211, 5,
     "RBCmax [180] histogram", "RBCmax [180] rose", 4,
     {{1, "Right", 1}, {3, "Left", 1}, {4, "Down", 1}, {2, "Up", 1}}},
};

using hst::dashes43;
using hst::put;

// The 16-character column name of rwd1 column j.
std::string colname(int j) {
  std::string s = welldat.namcol[j];
  s.resize(16, ' ');
  return s;
}

// The column a panel bins, 0 when the data set has none.
int panelcolumn(const PanelDesc& p) {
  return p.slot != 0 ? logdatacolumn(p.slot) : p.column;
}

// Label 5 (the x label) of histogram nb becomes the column name, its draw switch kept.
void setxlabel(int nb, const std::string& name) {
  std::string text(hstlablen, ' ');
  int idraw = 0;
  int k = 5;
  int h = nb;
  shstlabel(text, idraw, k, h, 3);
  text = name;
  k = 5;
  h = nb;
  shstlabel(text, idraw, k, h, 1);
}

// The x axis of histogram nb re-ranged to [origin, origin + period] and labelled with
// the column name; the bin, tick and label counts stay the user's.
void setanglewindow(int nb, float origin, float period, const std::string& name) {
  float xmin = 0.0f, xmax = 0.0f;
  int nbin = 0, nbintic = 0, nlabint = 0;
  std::string xlabel(hstlablen, ' ');
  int h = nb;
  shstxbin2(xmin, xmax, nbin, nbintic, nlabint, xlabel, h, 3);
  xmin = origin;
  xmax = origin + period;
  xlabel = name;
  h = nb;
  shstxbin2(xmin, xmax, nbin, nbintic, nlabint, xlabel, h, 1);
}

// S1 to S3: the subplot keeps its page box, its user window becomes the extents, equal
// scales off; then the frame and the values.
void scaleanddraw(int nb, float xmin, float xmax, float ymin, float ymax) {
  float xcm0 = 0.0f, ycm0 = 0.0f, xlcm = 0.0f, ylcm = 0.0f;
  float u1 = 0.0f, u2 = 0.0f, v1 = 0.0f, v2 = 0.0f;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xlcm, ylcm, u1, u2, v1, v2, iso, 3);
  iso = 0;
  sus2cm3(xcm0, ycm0, xlcm, ylcm, xmin, xmax, ymin, ymax, iso, 1);
  int h = nb;
  hstfrmplt(h);
  h = nb;
  hstvalplt(h);
}

void listing(bool lprinthst, int nb) {
  if (!lprinthst) return;
  int nbi = nb, nbf = nb;
  hstwrite(iocom.outsunit, nbi, nbf, 1);
}

void drawpanel(const PanelDesc& p, unsigned page, int col, int i1, int n, bool lprinthst) {
  const int nb = wellhisblk.*p.histogram;
  const std::string name = colname(col);
  const int isub = page == p211 ? p.subplot211 : p.subplot;
  const bool rose = (p.rose & page) != 0u;

  if (p.kind == Kind::caliper) {
    put(p.histtitle);
    dashes43();
  }
  if (p.kind == Kind::angle) {
    setanglewindow(nb, wellpara.*p.origin, p.period, name);
  } else {
    setxlabel(nb, name);
  }
  int h = nb;
  hstclear(h);

  // The values of the window rows, into the scratch column: an angle folded into its
  // window, any other value as it is; the value of a row whose Depth is unknown becomes
  // unknown, and the binning leaves it out with the other unknown values; a window none of
  // whose rows has a known Depth says that the depths are what is unknown.
  Unknowncause cause = Unknowncause::values;
  if (p.kind == Kind::angle)
    wline(iocom.outsunit, Line().item(p.normalising).f(wellpara.*p.origin, 10, 3));
  if (n > 0) {
    float* values = &welldat.rwd1(i1, rwd_statfold);
    const float* data = &welldat.rwd1(i1, col);
    if (p.kind == Kind::angle) {
      modulro(values, data, p.period, wellpara.*p.origin, n);
    } else {
      std::copy(data, data + n, values);
    }
    if (unknowndepths(values, i1, n)) cause = Unknowncause::depths;
    h = nb;
    hstadd(values, n, h);
  }
  h = nb;
  hstcompend(h, cause);
  listing(lprinthst, nb);

  int sub = isub;
  ssubplot(sub, 1);
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  h = nb;
  ghstsize(xmin, xmax, ymin, ymax, h);

  int type = 1;
  if (p.kind != Kind::caliper) {
    if (rose) {
      put(p.rosetitle);
      // A rose is drawn in the square [-ymax, ymax]; one whose limits leave no radius
      // takes the unit square.
      if (ymax == 0.0f) ymax = 1.0f;
      xmin = -ymax;
      xmax = ymax;
      ymin = -ymax;
      type = p.rosetype;
    } else {
      put(p.histtitle);
    }
  }
  h = nb;
  shstplotype(type, h, 1);
  if (rose) {
    for (int j = 0; j < p.nlabels; ++j) {
      std::string text = p.labels[j].text;
      int idraw = p.labels[j].drawn;
      int k = p.labels[j].k;
      h = nb;
      shstlabel(text, idraw, k, h, 1);
    }
  }
  if (p.kind != Kind::caliper) dashes43();
  scaleanddraw(nb, xmin, xmax, ymin, ymax);
}

}  // namespace

void statpanels(int command, int i1, int i2, int n, const StatFlags& flags, bool lprinthst) {
  const unsigned page = pagebit(command);
  if (page == 0u || !flags.ldataok) return;
  // Only rows of the data set are read: a window outside it reads none.
  if (n < 0 || i1 < 1 || i2 > welldat.ndat || i2 > nwdrows || i2 - i1 + 1 != n) n = 0;
  for (const PanelDesc& p : kPanels) {
    if ((p.commands & page) == 0u || !(flags.*p.present)) continue;
    const int col = panelcolumn(p);
    if (col < 1 || col > nwdrcol) continue;
    drawpanel(p, page, col, i1, n, lprinthst);
  }
}

}  // namespace torvanik
