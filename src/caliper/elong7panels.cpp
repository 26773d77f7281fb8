// The seven-category elongation panels, and the page of all seven categories in one
// frame with a legend row.
#include <string>

#include "caliper/caliper.h"
#include "caliper/classpanel.h"
#include "plot/attributes.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "plot/symbols.h"
#include "plot/transforms.h"
#include "shell/runinfo.h"

namespace torvanik {

namespace {
const PainterId kId{"log_azcm_7hgcat_plot", "", ""};

// The categories in panel order, with their style where all seven share one frame:
// symbol type, colour index and symbol size as a multiple of the current size.
struct Category {
  std::string_view code;
  std::string_view label;
  int isymbol;
  int icolor;
  float sizefac;
};
constexpr Category kCat[7] = {
    {"R", "Isotropic restriction", 14, 9, 1.5f},
    {"G", "Isotropic close to Gauge", 13, 9, 1.5f},
    {"WO", "Isotropic or undetermined elongation", 15, 9, 1.5f},
    {"AK", "Anisotropic deformation & Cmax // Top Hole", 3, 13, 1.5f},
    {"AR", "Anisotropic restriction & Cmax >< Top Hole", 5, 3, 1.5f},
    {"ASE", "Single elongation & Cmax >< Top Hole", 1, 4, 3.0f},
    {"ADE", "Double elongation & Cmax >< Top Hole", 4, 16, 3.0f},
};

ClassPanelRow row(int k, int isub, int iannot) {
  return {isub, iannot, 10 * k, kCat[k - 1].code, kCat[k - 1].label};
}

// Style of one category on the page of all categories.
struct Style {
  int isymbol;
  int icolor;
  float size;
};

void setstyle(Style& st) {
  slinecolor(st.icolor, 1);  // a colour the plot lacks is replaced here, in the table
  ssymboltype(st.isymbol, 1);
  ssymbolsize(st.size, 1);
}

// All seven categories in the frame of subplot 37, each in its own style, with the
// legend row below the boxes; the attributes changed are put back afterwards.
void allinone(int iwkcol, int i1, int n) {
  float s = 0.0f;
  ssymbolsize(s, 3);
  Style style[7];
  for (int k = 0; k < 7; ++k) style[k] = {kCat[k].isymbol, kCat[k].icolor, kCat[k].sizefac * s};
  int isub = 37;
  ssubplot(isub, 1);
  int icolor = 0, isymbol = 0, ijust = 0;
  slinecolor(icolor, 3);
  ssymboltype(isymbol, 3);
  stextalign(ijust, 3);
  int ileft = 5;  // left end of the text, halfway up
  stextalign(ileft, 1);
  for (int k = 0; k < 7; ++k) {
    const float xcm = 2.5f + static_cast<float>(k) * 15.0f / 7.0f;
    const float ycm = 1.0f;
    float xu = 0.0f, yu = 0.0f;
    cm2us(&xu, &yu, &xcm, &ycm, 1);
    setstyle(style[k]);
    ussymbol(&xu, &yu, 1);
    cmtext2(xcm + 0.5f, ycm, padcut(kCat[k].code, 3));
  }
  const int tested = classtested(Codes::verdicts, iwkcol, i1, n);
  for (int k = 0; k < 7; ++k) {
    const int m = classselect(iwkcol, 10 * (k + 1), i1, n);
    classreport_coded(kCat[k].code, kCat[k].label, tested, m);
    if (m >= 1) {
      setstyle(style[k]);
      classdraw(i1, m);
    }
  }
  slinecolor(icolor, 1);
  ssymboltype(isymbol, 1);
  ssymbolsize(s, 1);
  stextalign(ijust, 1);
}
}  // namespace

void log_azcm_7hgcat_plot(int iwkcol, int cpcol, int idccol, int irbcol, int i1, int i2, int n,
                          int cmd) {
  if (cmd < 358 || cmd > 362) return;
  if (!painterargs_ok(kId, i1, i2, n, {iwkcol, cpcol, idccol, irbcol})) return;
  classcodes(elong7code, iwkcol, cpcol, idccol, irbcol, i1, i2);
  if (cmd >= 361) {
    allinone(iwkcol, i1, n);
    return;
  }
  ClassPanelRow t[7];
  int np = 0;
  if (cmd == 358) {
    // One panel per category, subplots 13 to 19; the last one annotated on its right.
    for (int k = 1; k <= 7; ++k) t[np++] = row(k, 12 + k, k == 7 ? 2 : 4);
  } else {
    t[np++] = row(6, 33, 4);                  // ASE
    t[np++] = row(7, 34, cmd == 359 ? 2 : 4);  // ADE
  }
  classpanels(t, np, iwkcol, i1, n);
}

}  // namespace torvanik
