// The well plot layout record and its settings routine: initialisation of the page
// orientation, curve colours, well subplots and the 15 well axis types, and the
// "MULTIPLE PLOTS LAYOUT" menu (scaling, orientation, attributes, axes, pictures).
#include "well/wellplot.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "plot/attributes.h"
#include "plot/subplots.h"
#include "plot/transforms.h"

namespace torvanik {

Wellplot wellplot{true, 2, 4};

namespace {

constexpr std::string_view kName{"swellplot  "};
constexpr std::string_view kVers{" 9.0"};
constexpr std::string_view kDate{"2020-10-19"};

const std::string kDash43(43, '-');

// Every line of this routine is written whatever the output levels.
void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void put(const Line& line) { wline(iocom.outsunit, line.str()); }

// One well axis type: annotation range (the user range under link 1), increment,
// subtick intervals, tick intervals per label, link type and label.
struct AxisType {
  float wau1, wau2, waud;
  int nasubint, nlabintk, link;
  const char* label;
};

const AxisType kAxes[maxaxis] = {
    {0.0f, 1000.0f, 50.0f, 5, 2, 1, "Depth (m)"},
    {0.0f, 90.0f, 30.0f, 3, 1, 1, "Azimuth [90]"},
    {0.0f, 180.0f, 30.0f, 3, 3, 1, "AzCmax [180]"},
    {10.0f, 40.0f, 5.0f, 5, 2, 1, "Diameter (cm)"},
    {-15.0f, 15.0f, 5.0f, 5, 3, 1, "DC (cm)"},
    {0.0f, 15.0f, 5.0f, 5, 2, 1, "|DC| (cm)"},
    {0.0f, 360.0f, 30.0f, 3, 3, 1, "Azimuth [360]"},
    {-15.0f, 15.0f, 5.0f, 5, 3, 1, "Rotation (deg/m)"},
    {0.0f, 100.0f, 5.0f, 5, 2, 0, "0 -> 100 inc = 10"},
    {0.0f, 360.0f, 30.0f, 3, 3, 1, "HAZI"},
    {0.0f, 5.0f, 0.5f, 5, 2, 1, "DEVI"},
    {0.0f, 360.0f, 30.0f, 3, 3, 1, "RB"},
    {0.0f, 180.0f, 30.0f, 3, 3, 1, "RBCmax [180]"},
    {0.0f, 180.0f, 30.0f, 3, 3, 1, "AzCmax [180]"},
    {-20.0f, 20.0f, 5.0f, 5, 2, 1, "X section (cm)"},
};

void initialise(int inter) {
  submenuhead(kName, kVers, kDate);
  put("INITIALIZING PLOT SCALING, ATTRIBUTES & AXES");
  wellplot.c1color = 2;
  wellplot.c2color = 4;
  wellplot.landscape = true;
  swellsubplot();
  snaxis(5);
  const int m = inter == 5 ? 1 : 0;
  for (int i = 1; i <= maxaxis; ++i) {
    const AxisType& t = kAxes[i - 1];
    int link = t.link;
    float scale = 1.0f;
    s1axuswdtyp(link, scale, i, m);
    float u1 = t.wau1, u2 = t.wau2, w1 = t.wau1, w2 = t.wau2, wd = t.waud, sz = 0.5f;
    std::string lab(t.label);
    int nd = 0, ns = t.nasubint, nl = t.nlabintk;
    s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, i, m);
  }
}

// ------------------------------------------------------------------ menu

void menu() {
  submenuhead(kName, kVers, kDate);
  put(kDash43);
  put("MULTIPLE PLOTS LAYOUT");
  put(kDash43);
  put("modify scaling ............10");
  put(Line().item("Landscape(T)/Portrait(F)...11").item(wellplot.landscape ? "T" : "F"));
  put("modify plot attributes ....15");
  put("modify axes params ........20");
  put("show subplot layout .......50");
  put(kDash43);
  put("EXIT ......................99");
  menutail();
}

// The transform dialogue of subplot k, made current with the subplot box.
void editsubplot(int k) {
  int isub = k;
  ssubplot(isub, 0);
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f, f = 0.0f, g = 0.0f, h = 0.0f;
  if (k == 1) {
    sus2cm2(a, b, c, d, e, f, g, h, 2);
  } else {
    int iso = 0;
    sus2cm3(a, b, c, d, e, f, g, h, iso, 2);
  }
}

// Command 10. isubdef: the default of the question, kept over the visit of the menu.
void scaling(int& isubdef) {
  constexpr int kMin = 1;
  constexpr int kMax = 28;
  for (;;) {
    put(kDash43);
    put("SUBPLOTS LAYOUT");
    put(kDash43);
    put(Line().item("subplot nb mini =").i(kMin, 3));
    put(Line().item("subplot nb maxi =").i(kMax, 3));
    put("Enter a value larger than max to set all");
    put(kDash43);
    put("EXIT ......................99");
    put(kDash43);
    int isub = isubdef;
    int ierr = 0;
    inintegdef(isub, "subplot nb to modify", isubdef, ierr);
    isubdef = isub;
    if (isub == 99) return;
    if (isub >= kMin && isub <= kMax) {
      editsubplot(isub);
    } else if (isub > kMax) {
      for (int k = kMin; k <= kMax; ++k) editsubplot(k);
      isubdef = kMax + 1;
    }
  }
}

// ------------------------------------------------------------------ layout pictures

// A 13-line page picture: line 1 and 13 the outer frame, 2 and 12 the box tops, 3 to
// 11 the box lines, 6 and 7 carrying the subplot numbers.
struct Picture {
  const char* title;
  const char* outer;
  const char* top;
  const char* body;
  const char* line6;
  const char* line7;
};

const char* const kOuter31 = "+-----------------------------+";
const char* const kTop31 = "|  -------------------------  |";
const char* const kOuter32 = "+------------------------------+";
const char* const kTop32 = "|  --------------------------  |";

const Picture kPictures[] = {
    {" Single box for log", kOuter31, kTop31, "|  |                       |  |",
     "|  |                       |  |", "|  |            2          |  |"},
    {" 6 boxes for logs", kOuter31, kTop31, "|  |   |   |   |   |   |   |  |",
     "|  |   |   |   |   |   |   |  |", "|  | 3 | 4 | 5 | 6 | 7 | 8 |  |"},
    {" 12 boxes for logs: box 9 larger", kOuter32, kTop32, "|  |  | | | | | | | | | | | |  |",
     "|  |  |1|1|1|1|1|1|1|1|1|1|2|  |", "|  |9 |0|1|2|3|4|5|6|7|8|9|0|  |"},
    {" 11 boxes for logs: boxes 9, 21, 22 larger", kOuter32, kTop32,
     "|  |  |  |  | | | | | | | | |  |", "|  |  |2 |2 |1|1|1|1|1|1|1|2|  |",
     "|  |9 |1 |2 |3|4|5|6|7|8|9|0|  |"},
    {" 8 boxes for logs: boxes 29, 30, 31, 32 larger", kOuter31, kTop31,
     "|  |   |   |   |   | | | | |  |", "|  | 2 | 3 | 3 | 3 |3|3|3|3|  |",
     "|  | 9 | 0 | 1 | 2 |3|4|5|6|  |"},
    {" 5 boxes for logs: large 37", kOuter31, kTop31, "|  |   |   |   |       | | |  |",
     "|  | 2 | 3 | 3 |   3   |3|3|  |", "|  | 9 | 0 | 1 |   7   |5|6|  |"},
};

void titled(std::string_view title) {
  put(kDash43);
  put(title);
  put(kDash43);
}

// The statistics picture: a frame around rows of panels, each row five lines with
// the panel numbers in the middle.
void statspicture(const char* frame, const char* edge, const char* side,
                  std::initializer_list<const char*> rows) {
  put(frame);
  for (const char* numbers : rows) {
    put(edge);
    put(side);
    put(numbers);
    put(side);
    put(edge);
  }
  put(frame);
}

void pictures() {
  put(kDash43);
  put("  n  : fixed box size, origin at lower left");
  put(" (n) : fixed scale,    origin at center");
  put(kDash43);

  // The full page of the perspective views.
  titled(" Full page for perspectives");
  const char* const blank = "|                             |";
  put(kOuter31);
  for (int i = 2; i <= 6; ++i) put(blank);
  put("|              (1)            |");
  for (int i = 8; i <= 12; ++i) put(blank);
  put(kOuter31);

  for (const Picture& p : kPictures) {
    titled(p.title);
    put(p.outer);
    put(p.top);
    for (int i = 3; i <= 5; ++i) put(p.body);
    put(p.line6);
    put(p.line7);
    for (int i = 8; i <= 11; ++i) put(p.body);
    put(p.top);
    put(p.outer);
  }

  put(kDash43);
  put(" 6 boxes for stats");
  put(" fixed box size, origin at lower left");
  put(kDash43);
  if (wellplot.landscape) {
    statspicture("+-----------------------------+", "|  -------  -------  -------  |",
                 "|  |     |  |     |  |     |  |",
                 {"|  | 25  |  | 24  |  | 23  |  |", "|  | 28  |  | 27  |  | 26  |  |"});
  } else {
    statspicture("+--------------------+", "|  -------  -------  |", "|  |     |  |     |  |",
                 {"|  | 25  |  | 28  |  |", "|  | 24  |  | 27  |  |", "|  | 23  |  | 26  |  |"});
  }
  put(kDash43);
}

}  // namespace

void sorientation(std::string_view prompt) {
  put(kDash43);
  put("N.B. Exchanging Landscape for Portrait ");
  put("     will reset all subplots scaling");
  put(kDash43);
  const bool before = wellplot.landscape;
  int ierr = 0;
  inlogicdef(wellplot.landscape, prompt, before, ierr);
  if (wellplot.landscape != before) swellsubplot();
}

void swellplot(int inter) {
  if (inter == 4 || inter == 5) {
    initialise(inter);
    return;
  }
  if (inter % 2 != 0) return;

  // First default of the subplot question in this visit: 99, which leaves.
  int isubdef = 99;
  for (;;) {
    int ichoice = 99;
    menu();
    int ierr = 0;
    inintegdef(ichoice, "your choice", 99, ierr);
    switch (ichoice) {
      case 10: scaling(isubdef); break;
      case 11: sorientation(); break;
      case 15: splotattributes(0); break;
      case 20: snaxis(0); break;
      case 50: pictures(); break;
      case 99: return;
      default: break;
    }
  }
}

}  // namespace torvanik
