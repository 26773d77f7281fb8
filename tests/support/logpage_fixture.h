// A depth-log page as the depth-plot driver leaves it for its painters: a small well
// of type 210 with every caliper-size couple, the driver's work columns of the depth
// window, and an open plot with the well subplots, the well axes, box 1 and the
// driver's symbol. Used by the painter unit tests (recording device) and by the routine
// driver (PostScript).
#pragma once
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "axes/axes.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"
#include "well_records.h"

namespace torvanik::testsupport {

// One row of the fixture well and what the driver and the painters make of it.
struct LogFixRow {
  float depth, c1, c2, rb, azcmax;
  int k, c, d, r;  // Cmax index, couple code, DC flag, RB flag (the driver's columns)
  int cat8, cat7;  // the codes the eight- and seven-category painters write
};

inline constexpr float kFixNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr int kFixRows = 25;  // file rows
inline constexpr int kFixI1 = 2;     // the depth window: file rows 2..24
inline constexpr int kFixI2 = 24;
inline constexpr int kFixN = 23;
inline constexpr int kSentinel = -1;

// File row i (1..25) is entry i - 1; window row j (1..23) is file row j + 1.
// Depth = 450 + 5 (j - 1), AzCmax = 7.5 j; the rows outside the window lie at 300 and 700.
// Row j 22 has a C1 that is not a number: its couple is undetermined, its DC and RB tests
// undecided (no side), WO in both schemes.
inline const std::array<LogFixRow, kFixRows>& logfixture() {
  static const std::array<LogFixRow, kFixRows> rows = [] {
    struct W {
      float c1, c2, rb;
      int k, c, d, r, cat8, cat7;
    };
    const W win[kFixN] = {
        {22, 21.5f, 45, 1, 10, 0, 1, 10, 10},   {25.5f, 21, 5, 1, 20, 1, 0, 20, 40},
        {30, 23, 100, 1, 30, 1, 1, 30, 50},     {38, 21, 178, 1, 40, 1, 0, 20, 40},
        {26.5f, 23.5f, 100, 1, 30, 0, 1, 10, 10}, {25, 24, 10, 1, 50, 0, 1, 40, 20},
        {29, 25, 45, 1, 60, 1, 1, 50, 60},      {30, 25, 5, 1, 60, 1, 0, 60, 40},
        {37, 25, 170, 1, 70, 1, 1, 50, 60},     {28, 27, 100, 1, 80, 0, 1, 80, 30},
        {32, 27, 100, 1, 80, 1, 1, 70, 70},     {32, 27, 178, 1, 80, 1, 0, 60, 40},
        {40, 30, 60, 1, 90, 1, 1, 70, 70},      {34, 35, 0, 2, 90, 0, 1, 80, 30},
        {35, 34, 45, 1, 100, 0, 1, 80, 30},     {36.5f, 32, 45, 1, 100, 1, 1, 70, 70},
        {42, 38, 100, 1, 110, 1, 1, 80, 30},    {38, 37.5f, 45, 1, 110, 0, 1, 80, 30},
        {23.5f, 19, 80, 1, 10, 1, 1, 30, 50},   {24.5f, 23, 175, 1, 20, 0, 0, 10, 10},
        {27, 31, 81, 2, 80, 1, 0, 60, 40},      {kFixNaN, 30, 45, 2, 0, -1, -1, 80, 30},
        {27, 25.5f, 100, 1, 60, 0, 1, 40, 20},
    };
    std::array<LogFixRow, kFixRows> a{};
    const LogFixRow outside{0, 25, 24, 45, 90, 1, 0, 0, 0, kSentinel, kSentinel};
    a[0] = outside;
    a[0].depth = 300;
    a[kFixRows - 1] = outside;
    a[kFixRows - 1].depth = 700;
    for (int j = 1; j <= kFixN; ++j) {
      const W& w = win[j - 1];
      a[j] = {450.0f + 5.0f * static_cast<float>(j - 1), w.c1, w.c2, w.rb, 7.5f * static_cast<float>(j),
              w.k, w.c, w.d, w.r, w.cat8, w.cat7};
    }
    return a;
  }();
  return rows;
}

// Loads the fixture into welldat as type 210 (input file name "synth.txt") and sets the
// borehole parameters of the page. Every work column of iwd1 and the scratch columns 9 to
// 11 of rwd1 hold the sentinel -1 afterwards, so that a test sees what was touched.
inline void load_logfixture() {
  fresh_welldat(210);
  Welldat& w = welldat;
  const auto& rows = logfixture();
  for (int i = 1; i <= kFixRows; ++i) {
    const LogFixRow& f = rows[static_cast<std::size_t>(i - 1)];
    // Variables of type 210: Depth, P1Az, C1, C2, RB, DEVI, HAZI, AzCmax.
    const float p1az = f.k == 2 ? f.azcmax - 90.0f : f.azcmax;
    const float v[8] = {f.depth, p1az, f.c1, f.c2, f.rb, 2.0f, 100.0f, f.azcmax};
    for (int k = 1; k <= w.nvar; ++k) w.rwd1(i, w.jcol[k]) = v[k - 1];
  }
  loaded_welldat(kFixRows, "Synthetic well", "synth.txt");
  for (int i = 1; i <= nwdrows; ++i) {
    for (int c = 1; c <= nwdicol; ++c) w.iwd1(i, c) = kSentinel;
    for (int c = 9; c <= 11; ++c) w.rwd1(i, c) = static_cast<float>(kSentinel);
  }
  wellpara = Wellpara{};
  Wellpara& p = wellpara;
  p.ztop = 400;
  p.zbot = 600;
  p.bitsize = 25;
  p.c1sat = 37;
  p.c2sat = 32;
  p.cdiff = 4;
  p.cbsmin = -1;
  p.cbsmax = 1;
  p.rbcmxthr = 10;
}

// The depth window of the fixture and the work columns the painters read, as the
// depth-plot driver computes them: the Cmax index and RBCmax of every row at the start
// of a visit, then AzCmax folded, the depth window, the couple codes and the DC and RB
// flags of the window rows before a page.
struct LogWindow {
  int i1 = 0, i2 = 0, n = 0;
};
inline LogWindow driver_columns() {
  Logvisit v{};
  logpresence(v);
  logentrycomp(v);
  v.lupdate = true;
  if (!logrequestcomp(v)) return {};
  return {v.i1, v.i2, v.n};
}

// The plot of a depth-log page of command cmd as the driver leaves it before calling its
// painters: the plot opened on `name` (landscape, well subplots and well axes), box 1 as
// at the start of a visit, axis 1 over [Ztop, Zbot] titled "Depth", axes 3 and 14 over
// [0, 180], the driver's symbol (type 5, 0.2 cm) current, the routine trace entered and
// the page command recorded. The angle constants are filled first, as at the program's
// start-up: symbols and turned texts are built from them. plinit (mode 5: fresh
// transforms and attributes) may ask its device's questions.
inline void open_logpage(std::string name, int cmd) {
  trigoset();
  plinit(name, 5);
  swellplot(5);
  ssubinfo2(logplot2_name, logplot2_vers, logplot2_date);
  scmndinfo(cmd);
  int ix = 3, iy = 1, l = 1, r = 1, b = 1, t = 1, iclip = 0, imark = 0, ibox = 1;
  std::string label = "log plot";
  s1bx2d(ix, iy, l, r, b, t, iclip, imark, label, ibox, 1);
  const auto span = [](int iaxis, float lo, float hi, const char* title) {
    float u1, u2, w1, w2, wd, las;
    std::string lab;
    int ndig, nsub, nlab;
    s1axis1(u1, u2, w1, w2, wd, las, lab, ndig, nsub, nlab, iaxis, 3);
    u1 = w1 = lo;
    u2 = w2 = hi;
    if (title != nullptr) lab = title;
    s1axis1(u1, u2, w1, w2, wd, las, lab, ndig, nsub, nlab, iaxis, 1);
  };
  span(1, wellpara.ztop, wellpara.zbot, "Depth");
  span(3, 0, 180, nullptr);
  span(14, 0, 180, nullptr);
  int isym = 5;
  float size = 0.2f;
  ssymboltype(isym, 1);
  ssymbolsize(size, 1);
}

}  // namespace torvanik::testsupport
