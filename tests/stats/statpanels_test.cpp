// The well histogram panels of the statistics pages, through the recording device: a
// small well is loaded and derived as the statistics driver leaves it, the page is open
// with the well subplots, and the panels of one page command are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console_capture.h"
#include "histogram/blkhst8.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "panel_split.h"
#include "plot/plt1blk.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "stats/statplot.h"
#include "stats/wellhst.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {
namespace {

using recdev::Call;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The flags that the driver computes for a type id (after its type extension).
StatFlags flagsof(int id) {
  StatFlags f;
  f.ldataok = id == 100 || id == 110 || id == 200 || id == 210 || id == 300;
  f.lhasc12 = id == 100 || id == 110 || id == 200 || id == 210;
  f.lhasazcmax = id == 110 || id == 210;
  f.lhasrb = id == 200 || id == 210;
  return f;
}

// One data row in variable order of its type: 100 Depth, P1Az, C1, C2; 200 Depth,
// P1Az, C1, C2, RB, DEVI, HAZI; 300 Depth, CAL.
struct Row {
  float v[7];
};

// A user window of a subplot: x and y ranges.
struct Win {
  float x1, x2, y1, y2;
};

class StatPanels : public ::testing::Test {
 protected:
  testsupport::ConsoleCapture con;

  void SetUp() override {
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    trigoset();
    recdev::set_scale(1);  // device units are cm
    blkhst8 = Blkhst8{};
    wellhisblk = Wellhisblk{};
    splotattributes(5);
    std::string name = "statpanels.ps";
    plinit(name, 5);
    swellplot(5);
    swellparam(5);
    swellhst(5);
    con.take();
    recdev::clear();
  }

  // Loads a data set of type id (100, 200 or 300) and derives it as the driver does:
  // types 100 and 200 become 110 and 210 with AzCmax, DC in column 10 and RBCmax in 11.
  // Returns the type id after the derivation.
  int load(int id, std::initializer_list<Row> rows) { return load(id, std::vector<Row>(rows)); }
  int load(int id, const std::vector<Row>& rows) {
    welldat = Welldat{};
    int t = 0;
    wdtype(t, 5);
    t = id;
    wdtype(t, 1);
    Welldat& w = welldat;
    int i = 0;
    for (const Row& r : rows) {
      ++i;
      for (int k = 1; k <= w.nvar; ++k) w.rwd1(i, w.jcol[k]) = r.v[k - 1];
    }
    w.ndat = i;
    w.ncol = w.nvar;
    for (int k = 1; k <= w.nvar; ++k) w.namcol[w.jcol[k]] = w.namvar[k];
    for (int r = 1; r <= nwdrows; ++r) w.rwd1(r, 9) = -1.0f;  // sentinel of the fold column
    if (id == 100 || id == 200) {
      t = id + 10;
      wdtype(t, 11);
      const int c1 = col(islot_c1), c2 = col(islot_c2), az = col(islot_p1az);
      const int azc = col(islot_azcmax);
      w.namcol[azc] = "AzCmax[180]_cptd";
      w.namcol[10] = "DC_cptd";
      if (id == 200) w.namcol[11] = "RBCmax[180]_cptd";
      for (int r = 1; r <= w.ndat; ++r) {
        const bool k1 = w.rwd1(r, c1) >= w.rwd1(r, c2);
        w.rwd1(r, 10) = std::fabs(w.rwd1(r, c1) - w.rwd1(r, c2));
        w.rwd1(r, azc) = k1 ? w.rwd1(r, az) : w.rwd1(r, az) + 90.0f;
        if (id == 200) {
          const float rb = w.rwd1(r, col(islot_rb));
          w.rwd1(r, 11) = k1 ? rb : rb + 90.0f;
        }
      }
    }
    con.take();
    return w.idtypwd[w.itypwd];
  }
  static int col(int slot) { return welldat.jcol[welldat.islot[slot]]; }

  // One page: the panels of the command on rows i1..i2, the device log kept from here.
  void page(int command, int id, int i1 = 1, int i2 = -1, bool lprint = false) {
    if (i2 < 0) i2 = welldat.ndat;
    recdev::clear();
    con.take();
    statpanels(command, i1, i2, i2 - i1 + 1, flagsof(id), lprint);
  }

  // Subplots that received drawing calls.
  static std::set<int> drawn() {
    std::set<int> s;
    for (const Call& c : recdev::calls())
      if (c.op == "deline" || c.op == "depolygon" || c.op == "detext2") s.insert(c.isub);
    return s;
  }
  // The user window of subplot k.
  static Win window(int k) {
    const auto& u = plt1blk.usextr[k];
    return {u(1, 1), u(2, 1), u(1, 2), u(2, 2)};
  }
  // A device point (cm) of subplot k in its user units.
  static void touser(int k, float xcm, float ycm, float& xu, float& yu) {
    const Win w = window(k);
    xu = w.x1 + (xcm - plt1blk.usmintocm(1, k)) * (w.x2 - w.x1) / plt1blk.cmaxlength(1, k);
    yu = w.y1 + (ycm - plt1blk.usmintocm(2, k)) * (w.y2 - w.y1) / plt1blk.cmaxlength(2, k);
  }
  // Texts drawn in subplot k (trailing blanks removed).
  static std::vector<std::string> texts(int k) {
    std::vector<std::string> v;
    for (const Call& c : recdev::calls())
      if (c.op == "detext2" && c.isub == k) v.push_back(rtrim(c.text));
    return v;
  }
  // The well of the layout tests (see kC1) as type 100 or 200 with the values of those
  // types, or as type 300 with C1 as CAL; returns the type after the derivation.
  int loadlayout(int id);

  // The fullest bin of subplot sub: the value polygon reaching highest (histogram) or
  // farthest from the centre (rose), and where it lies: the x centre of a bar in user
  // units, or the angle of a sector by the rose type (5: clockwise from +y, 8:
  // counter-clockwise from -y), in degrees 0..360.
  static float fullestbin(int sub, int type) {
    float best = -1.0f, where = -1000.0f;
    for (const Call& c : recdev::calls()) {
      if (c.op != "depolygon" || c.isub != sub) continue;
      float sx = 0, sy = 0, reach = -1.0f, lo = 1e30f, hi = -1e30f;
      for (std::size_t i = 0; i < c.x.size(); ++i) {
        float xu = 0, yu = 0;
        touser(sub, c.x[i], c.y[i], xu, yu);
        sx += xu;
        sy += yu;
        lo = std::fmin(lo, xu);
        hi = std::fmax(hi, xu);
        reach = std::fmax(reach, type == 1 ? yu : std::hypot(xu, yu));
      }
      if (reach <= best) continue;
      best = reach;
      if (type == 1) {
        where = 0.5f * (lo + hi);
      } else {
        const float a = type == 5 ? std::atan2(sx, sy) : std::atan2(sx, -sy);
        where = a * 57.29578f;
        if (where < 0) where += 360.0f;
      }
    }
    return where;
  }

  // The console titles of the panels, in order.
  std::vector<std::string> titles() const {
    std::vector<std::string> v;
    std::string line;
    std::istringstream in(con.text());
    while (std::getline(in, line)) {
      if (line.find(" histogram") != std::string::npos || line.find(" rose") != std::string::npos)
        if (line.find('=') == std::string::npos) v.push_back(line);
    }
    return v;
  }
};

// The well of the layout tests: 12 rows at 1000..1011 m. C1 20 (5 rows), 21 (4), 22 (2)
// and 30; C2 24 (7) and 26 (5); so DC 4 (8 rows), 3 and 5; every P1Az 30, RB 60, DEVI
// 20, HAZI 300; AzCmax 120 (11 rows, C1 < C2) and 30, RBCmax 150 (11) and 60.
const float kC1[12] = {20, 20, 20, 20, 20, 21, 21, 21, 21, 22, 22, 30};
const float kC2[12] = {24, 24, 24, 24, 24, 24, 24, 26, 26, 26, 26, 26};

// What one subplot shows: the panel's console title, its form (histogram or rose of a
// plot type), its user window, the centre of its fullest bin (x value of the histogram
// or angle of the rose) and texts of its frame.
struct Shown {
  int sub;
  const char* title;
  int type;  // 1, 5 or 8
  Win win;
  float fullest;
  std::vector<std::string> texts;
};

const std::vector<std::string> kEN = {"East", "North"};
const std::vector<std::string> kRLUD = {"Right", "Left", "Up", "Down"};

struct Layout {
  int id;       // type loaded (before the driver's extension)
  int command;
  std::vector<Shown> shown;  // in drawing order
};

Shown c1(int sub) { return {sub, "C1 or CAL histogram", 1, {0, 50, 0, 5}, 20.5f, {"C1", "N = 12"}}; }
Shown c2(int sub) { return {sub, "C2 histogram", 1, {0, 50, 0, 7}, 24.5f, {"C2", "N = 12"}}; }
Shown dc(int sub) { return {sub, "DC histogram", 1, {0, 20, 0, 8}, 4.5f, {"DC_cptd"}}; }
Shown p1az(int type) {
  if (type == 1) return {24, "P1Az [360] histogram", 1, {0, 360, 0, 12}, 32.5f, {"P1Az"}};
  return {24, "P1Az [360] rose", 5, {-12, 12, -12, 12}, 32.5f, {"P1Az", "East", "North"}};
}
Shown hazi(int sub, int type) {
  if (type == 1) return {sub, "HAZI [360] histogram", 1, {0, 360, 0, 12}, 302.5f, {"HAZI"}};
  return {sub, "HAZI [360] rose", 5, {-12, 12, -12, 12}, 302.5f, {"HAZI", "East", "North"}};
}
Shown devi(int type) {
  if (type == 1) return {28, "DEVI histogram", 1, {0, 30, 0, 12}, 20.5f, {"DEVI"}};
  return {28, "DEVI rose", 8, {-12, 12, -12, 12}, 20.5f, {"DEVI", "Horizontal", "Vertical"}};
}
Shown rb(int type) {
  if (type == 1) return {27, "RB [360] histogram", 1, {0, 360, 0, 12}, 62.5f, {"RB"}};
  return {27, "RB [360] rose", 5, {-12, 12, -12, 12}, 62.5f, {"RB", "Right", "Left", "Up", "Down"}};
}
Shown azcmax(int type) {
  if (type == 1)
    return {28, "AzCmax [180] histogram", 1, {0, 180, 0, 11}, 122.5f, {"AzCmax[180]_cptd"}};
  return {28, "AzCmax [180] rose", 5, {-11, 11, -11, 11}, 122.5f,
          {"AzCmax[180", "East", "North", "South"}};
}
Shown rbcmax(int sub, int type) {
  if (type == 1)
    return {sub, "RBCmax [180] histogram", 1, {0, 180, 0, 11}, 152.5f, {"RBCmax[180]_cptd"}};
  return {sub, "RBCmax [180] rose", 5, {-11, 11, -11, 11}, 152.5f,
          {"RBCmax[180", "Right", "Left", "Up", "Down"}};
}
Shown cal(int sub) { return {sub, "C1 or CAL histogram", 1, {0, 50, 0, 5}, 20.5f, {"CAL"}}; }

int StatPanels::loadlayout(int id) {
  if (id == 300) {
    return load(300, {{{1000, kC1[0]}}, {{1001, kC1[1]}}, {{1002, kC1[2]}}, {{1003, kC1[3]}},
                      {{1004, kC1[4]}}, {{1005, kC1[5]}}, {{1006, kC1[6]}}, {{1007, kC1[7]}},
                      {{1008, kC1[8]}}, {{1009, kC1[9]}}, {{1010, kC1[10]}}, {{1011, kC1[11]}}});
  }
  std::vector<Row> rows;
  for (int i = 0; i < 12; ++i)
    rows.push_back({{1000.0f + static_cast<float>(i), 30, kC1[i], kC2[i], 60, 20, 300}});
  return load(id, rows);
}

void PrintTo(const Layout& l, std::ostream* os) { *os << "type " << l.id << " command " << l.command; }

class StatLayout : public StatPanels, public ::testing::WithParamInterface<Layout> {};

TEST_P(StatLayout, SubplotsWindowsTypesAndTitles) {
  const Layout& l = GetParam();
  const int id = loadlayout(l.id);
  page(l.command, id);
  SCOPED_TRACE("type " + std::to_string(l.id) + " command " + std::to_string(l.command));
  std::set<int> want;
  std::vector<std::string> wanttitles;
  for (const Shown& s : l.shown) {
    want.insert(s.sub);
    wanttitles.push_back(std::string(" ") + s.title);
  }
  EXPECT_EQ(drawn(), want);
  EXPECT_EQ(titles(), wanttitles);
  for (const Shown& s : l.shown) {
    SCOPED_TRACE(s.title);
    const Win w = window(s.sub);
    EXPECT_FLOAT_EQ(w.x1, s.win.x1);
    EXPECT_FLOAT_EQ(w.x2, s.win.x2);
    EXPECT_FLOAT_EQ(w.y1, s.win.y1);
    EXPECT_FLOAT_EQ(w.y2, s.win.y2);
    EXPECT_EQ(plt1blk.isoxy[s.sub], 0);
    EXPECT_NEAR(fullestbin(s.sub, s.type), s.fullest, 0.5f);
    const std::vector<std::string> got = texts(s.sub);
    for (const std::string& x : s.texts)
      EXPECT_NE(std::find(got.begin(), got.end(), x), got.end()) << x;
    // The hidden rose labels stay hidden, and a histogram shows no rose label.
    for (const char* hidden : {"West", "X", "Y", "-X", "-Y"})
      EXPECT_EQ(std::find(got.begin(), got.end(), hidden), got.end()) << hidden;
    if (s.type == 1) {
      for (const char* rose : {"East", "North", "South", "Right", "Up", "Horizontal"})
        EXPECT_EQ(std::find(got.begin(), got.end(), rose), got.end()) << rose;
    }
  }
  EXPECT_TRUE(testsupport::all_finite(recdev::calls()));
  EXPECT_FALSE(con.says("no y user range"));
  EXPECT_FALSE(con.says("no x user range"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StatLayout,
    ::testing::Values(
        Layout{200, 100, {c1(23), c2(26), p1az(1), hazi(25, 1), devi(1), rb(1)}},
        Layout{200, 110, {c1(23), c2(26), dc(24), hazi(25, 1), azcmax(1), rbcmax(27, 1)}},
        Layout{200, 200, {c1(23), c2(26), p1az(5), hazi(25, 5), devi(8), rb(5)}},
        Layout{200, 210, {c1(23), c2(26), dc(24), hazi(25, 5), azcmax(5), rbcmax(27, 5)}},
        Layout{200, 211,
               {c1(25), c2(24), dc(27), hazi(23, 5), azcmax(1), rbcmax(26, 5)}},
        Layout{100, 100, {c1(23), c2(26), p1az(1)}},
        Layout{100, 110, {c1(23), c2(26), dc(24), azcmax(1)}},
        Layout{100, 200, {c1(23), c2(26), p1az(5)}},
        Layout{100, 210, {c1(23), c2(26), dc(24), azcmax(5)}},
        Layout{100, 211, {c1(25), c2(24), dc(27), azcmax(1)}},
        Layout{300, 100, {cal(23)}}, Layout{300, 110, {cal(23)}}, Layout{300, 200, {cal(23)}},
        Layout{300, 210, {cal(23)}}, Layout{300, 211, {cal(25)}}));

// ------------------------------------------------------------------ what stays after a page

// Label k of histogram nb and its draw switch.
std::string label(int k, int nb) { return rtrim(blkhst8.labelhst0(k, nb).str()); }

TEST_F(StatPanels, TheFullTurnHistogramKeepsTheLastRoseAfterThePage) {
  const int id = loadlayout(200);
  wellpara.rborig = -45.0f;
  const int nb = wellhisblk.nbangle360;
  struct Step {
    int command, type;
  } steps[] = {{200, 5}, {100, 1}};
  for (const Step& st : steps) {
    page(st.command, id);
    SCOPED_TRACE(st.command);
    const std::pair<const char*, int> want[4] = {{"Right", 1}, {"Up", 1}, {"Left", 1}, {"Down", 1}};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(label(k, nb), want[k - 1].first) << k;
      EXPECT_EQ(blkhst8.onlabelhst0(k, nb), want[k - 1].second) << k;
    }
    const int ix = blkhst8.ixhst0[nb];
    EXPECT_EQ(blkhst8.xbndhst0(1, ix), -45.0f);
    EXPECT_EQ(blkhst8.xbndhst0(blkhst8.nbinhst0[ix] + 1, ix), 315.0f);
    EXPECT_EQ(blkhst8.nbinhst0[ix], 72);  // the set-up's bins kept
    EXPECT_EQ(blkhst8.ipltypehst0[nb], st.type);
    EXPECT_EQ(label(5, nb), "RB");
    // The caliper histogram holds C2 with its column name.
    EXPECT_EQ(label(5, wellhisblk.nbcaliper), "C2");
    EXPECT_EQ(blkhst8.ntothst0[wellhisblk.nbcaliper], 12);
    EXPECT_EQ(blkhst8.modehst0[wellhisblk.nbcaliper], 7);
  }
}

TEST_F(StatPanels, TheXLabelKeepsTheUsersDrawSwitch) {
  const int id = loadlayout(200);
  // An X-Y histogram titles its x axis with the label whatever its switch; a rose draws
  // it, cut to 10 characters, at its lower right only while it is switched on.
  struct Case {
    int nb, command, on, sub;
    const char* name;   // the label stored
    const char* shown;  // the text that shows it
    bool drawn;
  } cases[] = {
      {1, 100, 0, 26, "C2", "C2", true},
      {1, 100, 1, 26, "C2", "C2", true},
      {5, 200, 0, 28, "DEVI", "DEVI", false},
      {5, 200, 1, 28, "DEVI", "DEVI", true},
      {4, 210, 0, 27, "RBCmax[180]_cptd", "RBCmax[180", false},
      {4, 210, 1, 27, "RBCmax[180]_cptd", "RBCmax[180", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " switch " + std::to_string(c.on));
    blkhst8.onlabelhst0(5, c.nb) = c.on;
    page(c.command, id);
    EXPECT_EQ(label(5, c.nb), c.name);
    EXPECT_EQ(blkhst8.onlabelhst0(5, c.nb), c.on);
    const std::vector<std::string> got = texts(c.sub);
    EXPECT_EQ(std::find(got.begin(), got.end(), c.shown) != got.end(), c.drawn);
  }
}

// ------------------------------------------------------------------ folding

TEST_F(StatPanels, AnglesAreFoldedIntoTheWindowOfTheirOrigin) {
  struct Case {
    int id, command;              // type loaded, page command
    float Wellpara::*origin;      // the origin of the last angle panel of the page
    float o;
    float p1az, rb;               // values of the middle row (C1 = 30 > C2 = 20 unless swapped)
    bool swapped;                 // C1 < C2: AzCmax = P1Az + 90, RBCmax = RB + 90
    int nb;                       // histogram of the last angle panel
    float period, folded;
  } cases[] = {
      {100, 100, &Wellpara::azorig, 0, 360, 0, false, 3, 360, 0},
      {100, 100, &Wellpara::azorig, 0, -10, 0, false, 3, 360, 350},
      {100, 100, &Wellpara::azorig, -90, 300, 0, false, 3, 360, -60},
      {100, 100, &Wellpara::azorig, -90, -100, 0, false, 3, 360, 260},
      {100, 110, &Wellpara::azcmxorig, 0, 190, 0, false, 4, 180, 10},
      {100, 110, &Wellpara::azcmxorig, 0, 100, 0, true, 4, 180, 10},
      {200, 200, &Wellpara::rborig, 0, 0, -10, false, 3, 360, 350},
      {200, 200, &Wellpara::rborig, 0, 0, 360, false, 3, 360, 0},
      {200, 210, &Wellpara::rbcmxorig, 0, 0, 100, true, 4, 180, 10},
      {200, 211, &Wellpara::rbcmxorig, 45, 0, 30, false, 4, 180, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.command) + " folded " +
                 std::to_string(c.folded));
    const float c1 = c.swapped ? 20.0f : 30.0f, c2 = c.swapped ? 30.0f : 20.0f;
    const int id = load(c.id, {{{1000, 10, 25, 25, 10, 2, 10}},
                               {{1001, c.p1az, c1, c2, c.rb, 2, 10}},
                               {{1002, 10, 25, 25, 10, 2, 10}}});
    wellpara.*c.origin = c.o;
    page(c.command, id, 2, 2);
    // Only the window row of the fold column is written.
    EXPECT_EQ(welldat.rwd1(1, 9), -1.0f);
    EXPECT_EQ(welldat.rwd1(2, 9), c.folded);
    EXPECT_EQ(welldat.rwd1(3, 9), -1.0f);
    const int ix = blkhst8.ixhst0[c.nb];
    const int nbin = blkhst8.nbinhst0[ix];
    EXPECT_EQ(blkhst8.xbndhst0(1, ix), c.o);
    EXPECT_EQ(blkhst8.xbndhst0(nbin + 1, ix), c.o + c.period);
    EXPECT_EQ(blkhst8.ntothst0[c.nb], 1);
    const int bin = static_cast<int>((c.folded - c.o) / (c.period / static_cast<float>(nbin))) + 1;
    EXPECT_EQ(blkhst8.nycthst0(bin, c.nb), 1) << "bin " << bin;
    EXPECT_EQ(blkhst8.nrejhst0[c.nb], 0);
  }
}

TEST_F(StatPanels, AzimuthOriginShiftsTheP1AzAxis) {
  const int id = loadlayout(100);
  wellpara.azorig = -90.0f;
  page(100, id);
  const Win w = window(24);
  EXPECT_EQ(w.x1, -90.0f);
  EXPECT_EQ(w.x2, 270.0f);
  EXPECT_TRUE(con.says(" Normalising P1Az with az0 =     -90.000\n"));
  // The axis annotations run from -90 to 270.
  const std::vector<std::string> got = texts(24);
  EXPECT_NE(std::find(got.begin(), got.end(), "-90.0"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "270.0"), got.end());
}

// ------------------------------------------------------------------ console order and listings

// The console lines that show the order of a page: titles, separators, "Normalising"
// lines and the number and x label of each histogram listing.
std::vector<std::string> orderlines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string line;
  const std::string dashes = " " + std::string(43, '-');
  while (std::getline(in, line)) {
    const bool title = (line.find(" histogram") != std::string::npos ||
                        line.find(" rose") != std::string::npos) &&
                       line.find('=') == std::string::npos;
    if (title || line == dashes || line.rfind(" Normalising", 0) == 0 ||
        line.rfind(" Histogram number", 0) == 0 || line.rfind(" X axis label", 0) == 0 ||
        line.rfind(" Number of data", 0) == 0)
      v.push_back(rtrim(line));
  }
  return v;
}

TEST_F(StatPanels, ConsoleOrderOfThePanelsAndTheirListings) {
  const std::string d = " " + std::string(43, '-');
  const auto listed = [](int nb, const char* xlabel) {
    return std::vector<std::string>{" Histogram number   =   " + std::to_string(nb),
                                    std::string(" X axis label       = ") + xlabel,
                                    " Number of data     =      12"};
  };
  struct Case {
    int command;
    bool lprint;
    std::vector<std::vector<std::string>> parts;
  } cases[] = {
      {100,
       true,
       {{" C1 or CAL histogram", d}, listed(1, "C1"), {" C2 histogram", d}, listed(1, "C2"),
        {" Normalising P1Az with az0 =       0.000"}, listed(3, "P1Az"),
        {" P1Az [360] histogram", d, " Normalising HAZI with hazi0 =       0.000"},
        listed(3, "HAZI"), {" HAZI [360] histogram", d}, listed(5, "DEVI"),
        {" DEVI histogram", d, " Normalising RB with rb0 =       0.000"}, listed(3, "RB"),
        {" RB [360] histogram", d}}},
      {211,
       false,
       {{" C1 or CAL histogram", d, " C2 histogram", d, " DC histogram", d,
         " Normalising HAZI with hazi0 =       0.000", " HAZI [360] rose", d,
         " Normalising AzCmax with azcmx0 =       0.000", " AzCmax [180] histogram", d,
         " Normalising RBCmax with rbcmx0 =       0.000", " RBCmax [180] rose", d}}},
  };
  const int id = loadlayout(200);
  for (const Case& c : cases) {
    page(c.command, id, 1, -1, c.lprint);
    std::vector<std::string> want;
    for (const auto& p : c.parts) want.insert(want.end(), p.begin(), p.end());
    EXPECT_EQ(orderlines(con.text()), want) << c.command;
    // Every listing is the whole listing of one histogram.
    EXPECT_EQ(count_of(con.text(), " SOFTWARE / HARDWARE\n"), c.lprint ? 6 : 0);
  }
}

// ------------------------------------------------------------------ empty and odd data

TEST_F(StatPanels, AnEmptyHistogramIsDrawnOnAUnitRange) {
  struct Case {
    int command;
    int ytype;          // y extrema type of the deviation histogram
    float ymin, ymax;   // its y limits when they are the user's (type 0)
    Win win;
  } cases[] = {
      {100, 1, 0, 0, {0, 30, 0, 1}},
      {200, 1, 0, 0, {-1, 1, -1, 1}},
      {100, 0, 3, 3, {0, 30, 3, 4}},
      {200, 0, -1, 0, {-1, 1, -1, 1}},  // a rose whose largest radius is 0
      {200, 0, 0, 7, {-7, 7, -7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // One row whose deviation of 45 degrees lies beyond the deviation bins.
    const int id = load(200, {{{1000, 10, 25, 24, 10, 45, 10}}});
    const int nb = wellhisblk.nbdevi90;
    blkhst8.nyextyphst0[nb] = c.ytype;
    blkhst8.yminhst0[nb] = c.ymin;
    blkhst8.ymaxhst0[nb] = c.ymax;
    page(c.command, id);
    EXPECT_EQ(blkhst8.ntothst0[nb], 0);
    EXPECT_EQ(blkhst8.nrejhst0[nb], 1);
    EXPECT_TRUE(con.says("VALUE ABOVE HIGHEST HISTOGRAM BIN"));
    const Win w = window(28);
    EXPECT_EQ(w.x1, c.win.x1);
    EXPECT_EQ(w.x2, c.win.x2);
    EXPECT_EQ(w.y1, c.win.y1);
    EXPECT_EQ(w.y2, c.win.y2);
    EXPECT_EQ(drawn().count(28), 1u);
    EXPECT_FALSE(con.says("no y user range"));
    EXPECT_FALSE(con.says("left unchanged"));
    EXPECT_TRUE(testsupport::all_finite(recdev::calls()));
  }
}

TEST_F(StatPanels, NotANumberIsLeftOutAndNeverDrawn) {
  const int id = load(200, {{{1000, 30, 25, 24, 60, 2, 120}},
                            {{1001, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
                            {{1002, 30, kNaN, 24, 60, 2, 120}}});
  for (int command : {100, 110, 200, 210, 211}) {
    SCOPED_TRACE(command);
    page(command, id);
    EXPECT_TRUE(testsupport::all_finite(recdev::calls()));
    EXPECT_EQ(drawn().size(), 6u);
    EXPECT_FALSE(con.says("no y user range"));
  }
  // After 211 the caliper histogram holds C2 (24, 24 and one NaN, left out as unknown),
  // the DC histogram the one row with both calipers; no frame for the unknown values.
  EXPECT_EQ(blkhst8.ntothst0[wellhisblk.nbcaliper], 2);
  EXPECT_EQ(blkhst8.nrejhst0[wellhisblk.nbcaliper], 0);
  EXPECT_EQ(blkhst8.nunkhst0[wellhisblk.nbcaliper], 1);
  EXPECT_EQ(blkhst8.ntothst0[wellhisblk.nbdc], 1);
  EXPECT_EQ(blkhst8.nrejhst0[wellhisblk.nbdc], 0);
  EXPECT_EQ(blkhst8.nunkhst0[wellhisblk.nbdc], 2);
  EXPECT_FALSE(con.says("HISTOGRAM BIN"));
}

TEST_F(StatPanels, AWindowOutsideTheDataReadsNoRow) {
  const int id = loadlayout(200);
  struct Case {
    int i1, i2, n, kept;
  } cases[] = {
      {1, 12, 12, 12}, {3, 4, 2, 2}, {0, 3, 4, 0}, {5, 13, 9, 0}, {1, 3, 5, 0}, {4, 3, 0, 0},
      {1, 12, -1, 0},
  };
  for (const Case& c : cases) {
    recdev::clear();
    con.take();
    statpanels(100, c.i1, c.i2, c.n, flagsof(id), false);
    EXPECT_EQ(blkhst8.ntothst0[wellhisblk.nbcaliper], c.kept) << c.i1 << ".." << c.i2;
    EXPECT_EQ(drawn().size(), 6u);
  }
}

TEST_F(StatPanels, OnlyThePageCommandsWithUsableDataDraw) {
  const int id = loadlayout(200);
  for (int command : {0, 99, 150, 300, 400, 101, 212}) {
    page(command, id);
    EXPECT_TRUE(recdev::calls().empty()) << command;
    EXPECT_EQ(con.text(), "") << command;
  }
  recdev::clear();
  statpanels(100, 1, 12, 12, StatFlags{}, true);
  EXPECT_TRUE(recdev::calls().empty());
}

}  // namespace
}  // namespace torvanik
