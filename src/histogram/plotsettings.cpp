// The plot type, plot style and fill colour of a histogram.
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"
#include "plot/attributes.h"

namespace torvanik {

using namespace hst;

namespace {

// Three setters, one each for the plot type, the plot style and the fill colour of histogram nb,
// follow one pattern. After nbcheck succeeds, inter 4 or 5 takes the default, 2 or 3 takes the
// value stored in blkhst8, and any other inter checks the value passed in. An even inter then
// opens a dialogue: its first lambda draws the menu and its second handles an answer, changing
// only the working copy. The result is written into blkhst8 and returned through the reference.
constexpr Ident kType{"shistoploty", " 4.4", "03-09-2009"};
constexpr Ident kStyle{"shistoplost", " 2.4", "03-09-2009"};
constexpr Ident kFill{"shistofillc", " 1.4", "03-09-2009"};

// Prints the bracketed range [1,9] of the plot types. Both the check of a passed value and the
// answer handler use it.
void typerange() { put(Line().item("[").i(1, 3).item(",").i(9, 3).item("]")); }

// The head lines of the three menus: the histogram, then the current and new value.
void headlines(std::string_view title, int nb, std::string_view current, int stored,
               std::string_view newtext, int value) {
  // Each of the three menus starts with these lines, so the stored value appears next to the
  // working value that SET & EXIT will store.
  menutop(title, "Histogram nb            :", nb);
  dashes43();
  putiv(current, stored);
  putiv(newtext, value);
  dashes43();
}

}  // namespace

namespace hst {
// The styles form two runs, 0..1 and 10..12. Values 2 to 9 are not styles, so a plain range test
// is not enough.
bool validstyle(int s) { return s == 0 || s == 1 || s == 10 || s == 11 || s == 12; }
void splitstylerange() {
  put(Line().item("[").i(0, 3).item(",").i(1, 3).item("]U[").i(10, 3).item(",").i(12, 3).item("]"));
}
}  // namespace hst

void shstplotype(int& itype, int& nb, int inter) {
  // nbcheck gets a copy, so nothing it does to the number can change nb. Any result other than ok
  // leaves both the stored type and itype untouched.
  int nbc = nb;
  if (nbcheck(nbc, kType, NbOrder::number_count_capacity, NbReact::noaction) != NbResult::ok)
    return;
  int t = itype;
  if (inter == 4 || inter == 5) {
    t = 1;
  } else if (inter == 2 || inter == 3) {
    // Stored values are taken without the 1..9 check, which applies only to a value passed in with
    // another inter.
    t = blkhst8.ipltypehst0[nb];
  } else if (t < 1 || t > 9) {
    warnhead(kType);
    putiv("plot type =", t);
    put("outside");
    typerange();
    t = 1;
    putiv("==> RESET plot type =", t);
    warningtail00();
  }
  // An odd inter never shows the menu, so modes 3 and 5 set the value silently.
  if (!odd(inter)) {
    dialogue(
        kType,
        [&] {
          headlines("Plot type setting", nb, "Current plot type       :", blkhst8.ipltypehst0[nb],
                    "New     plot type       :", t);
          put("Type of plot ..............command");
          put("Standard X-Y histogram ........1");
          put("Polar (rose) diagram:");
          put(" Origin   Angle");
          put("  axis  direction");
          put("   X    direct ................2");
          put("   X    retrograde ............3");
          put("   Y    direct ................4");
          put("   Y    retrograde ............5");
          put("  -X    direct ................6");
          put("  -X    retrograde ............7");
          put("  -Y    direct ................8");
          put("  -Y    retrograde ............9");
          dashes43();
          put("SET & EXIT ...................99");
        },
        [&](int ans) {
          // Only answers 1 to 9 change the working type; any other answer warns and keeps it.
          if (ans >= 1 && ans <= 9) {
            t = ans;
            return;
          }
          warnhead(kType);
          putiv("plot type =", ans);
          put("outside");
          typerange();
          put("==> NO ACTION");
          warningtail00();
        });
  }
  // The type is stored even when no answer changed it, so mode 4 or 5 still stores the default 1.
  blkhst8.ipltypehst0[nb] = t;
  itype = t;
}

void shstplotstyle(int& istyle, int& nb, int inter) {
  int nbc = nb;
  if (nbcheck(nbc, kStyle, NbOrder::number_count_capacity, NbReact::noaction) != NbResult::ok)
    return;
  int s = istyle;
  if (inter == 4 || inter == 5) {
    s = 11;
  } else if (inter == 2 || inter == 3) {
    s = blkhst8.iplstylehst0[nb];
  } else if (!validstyle(s)) {
    warnhead(kStyle);
    putiv("plot style =", s);
    put("outside");
    // The range printed depends on how the style failed. 15 is outside [0,12] and gets that range,
    // while 5 lies inside it but between the two runs, so the split range is printed instead.
    if (s < 0 || s > 12) {
      put(Line().item("[").i(0, 3).item(",").i(12, 3).item("]"));
    } else {
      splitstylerange();
    }
    // Any invalid passed style falls back to 11, the same value that modes 4 and 5 use.
    s = 11;
    putiv("==> RESET plot style =", s);
    warningtail00();
  }
  if (!odd(inter)) {
    dialogue(
        kStyle,
        [&] {
          headlines("Plot style setting", nb, "Current plot style      :",
                    blkhst8.iplstylehst0[nb], "New     plot style      :", s);
          put("Plot Style ................command");
          put(" Outline top line .............0");
          put(" Outline line going to zero ...1");
          put(" One global polygon ..........10");
          put(" One rectangle per bin .......11");
          put(" One rectangle per data ......12");
          dashes43();
          put("SET & EXIT ...................99");
        },
        [&](int ans) {
          if (validstyle(ans)) {
            s = ans;
            return;
          }
          warnhead(kStyle);
          putiv("plot style =", ans);
          put("outside");
          splitstylerange();
          put("==> NO ACTION");
          warningtail00();
        });
  }
  blkhst8.iplstylehst0[nb] = s;
  istyle = s;
}

void shstfillcolor(int& icol, int& nb, int inter) {
  int nbc = nb;
  if (nbcheck(nbc, kFill, NbOrder::number_count_capacity, NbReact::noaction) != NbResult::ok)
    return;
  // saved is handed to sfillcolor with 3 before anything else and back with 1 at the end,
  // bracketing the call that hands it c with 1.
  int saved = 0;
  sfillcolor(saved, 3);
  int c = icol;
  if (inter == 4 || inter == 5) {
    // Default colour 8, the same value the global set-up writes into every description.
    c = 8;
  } else if (inter == 2 || inter == 3) {
    c = blkhst8.iplflcolhst0[nb];
  }
  // Unlike type and style, the colour is not range-checked here; it goes straight to sfillcolor
  // with 1.
  sfillcolor(c, 1);
  if (!odd(inter)) {
    dialogue(
        kFill,
        [&] {
          headlines("Plot fill color setting", nb, "Current fill color      :",
                    blkhst8.iplflcolhst0[nb], "New     fill color      :", c);
          put("Change new fill color .......100");
          dashes43();
          put("SET & EXIT ...................99");
        },
        [&](int ans) {
          // Answer 100 hands the working colour to sfillcolor with 0 through the reference. Other
          // answers only warn.
          if (ans == 100) {
            sfillcolor(c, 0);
          } else {
            warnhead(kFill);
            put("Unexpected answer ==> NO ACTION");
            warningtail00();
          }
        });
  }
  blkhst8.iplflcolhst0[nb] = c;
  icol = c;
  sfillcolor(saved, 1);
}

}  // namespace torvanik
