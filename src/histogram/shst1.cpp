// The description menu of one histogram: everything that describes it, and the
// settings that the modification switch lets the user change.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

using namespace hst;

namespace {

// Shows everything stored about histogram ihst and lets the user open the setting routine of each
// item, depending on the switch imodif. In modes 4 and 5 it first initialises the histogram by
// calling every setting routine with that mode, setting the x-axis index before the bins are read
// through it. The menu handler then calls the routines with mode 2, so each reads the stored value
// and opens its own dialogue. The routines get copies of the number, so none of them can change
// ihst.
constexpr Ident kShst1{"shst1", " 1.2", "04-09-2009"};

// The text of an item line: the first below the switch level, the second (ending in
// the item number) at or above it.
std::string_view pick(int imodif, int level, std::string_view plain, std::string_view item) {
  // The levels follow the handler: 3 for the x axis number, 2 for the plot type, 1 for the rest.
  // So at imodif 1 the x axis line shows no item number.
  return imodif >= level ? item : plain;
}

// Prints the listing of histogram ihst. The item numbers shown in it are the answers the handler
// in shst1 acts on.
void block(int ihst, int imodif) {
  const Blkhst8& h = blkhst8;
  const int ix = h.ixhst0[ihst];
  const bool axisok = ix >= 1 && ix <= maxhstaxis;
  // The bin count is read only through a valid axis index, and the bounds only when that count is
  // valid too. Otherwise zeros are shown.
  const int nbin = axisok ? h.nbinhst0[ix] : 0;
  const bool binsok = nbin >= 1 && nbin <= maxhstbin;
  auto rv = [](std::string_view t, float v) { put(Line().item(t).f(v, 12, 3)); };
  dashes43();
  put("Histogram settings");
  dashes43();
  putiv("Maximum nb of histograms :", maxhst, 3);
  putiv("Current nb of histograms :", h.nhst, 3);
  putiv("Histogram nb             :", ihst, 3);
  putiv("Histogram type           :", h.itypehst0[ihst], 3);
  putiv("Mode                     :", h.modehst0[ihst], 8);
  putiv("Min                      :", h.minihst0[ihst], 8);
  putiv("Number of retained data  :", h.ntothst0[ihst], 8);
  putiv("Number of rejected data  :", h.nrejhst0[ihst], 8);
  if (h.nunkhst0[ihst] > 0) putiv("Number of unknown data   :", h.nunkhst0[ihst], 8);
  dashes32();
  put("X axis and bins");
  dashes32();
  putiv("Max nb of x - axes       :", maxhstaxis, 3);
  putiv("Max nb of bins           :", maxhstbin, 3);
  putiv(pick(imodif, 3, "X axis nb .....................:", "X axis nb ...................100"), ix,
     3);
  put(Line()
          .item(pick(imodif, 1, "x-label .......................:",
                     "x-label .....................110"))
          .item(h.labelhst0(5, ihst).sv()));
  rv(pick(imodif, 1, "Mini ..........................:", "Mini ........................110"),
     axisok ? h.xbndhst0(1, ix) : 0.0f);
  // The upper end is the bound after the last bin: with 10 bins it is bound 11.
  rv(pick(imodif, 1, "Maxi ..........................:", "Maxi ........................110"),
     binsok ? h.xbndhst0(nbin + 1, ix) : 0.0f);
  putiv(pick(imodif, 1, "nb of bins ....................:", "nb of bins ..................110"),
     nbin, 3);
  putiv(pick(imodif, 1, "nb of bins within major tics...:", "nb of bins within major tics 110"),
     axisok ? h.nxtichst0[ix] : 0, 3);
  putiv(pick(imodif, 1, "major interv. between labels...:", "major interv. between labels 110"),
     axisok ? h.nxlabhst0[ix] : 0, 3);
  dashes32();
  put("Y axis");
  dashes32();
  putiv(pick(imodif, 1, "y extrema type.................:", "y extrema type...............200"),
     h.nyextyphst0[ihst], 3);
  put(Line()
          .item(pick(imodif, 1, "y-label .......................:",
                     "y-label .....................210"))
          .item(h.labelhst0(8, ihst).sv()));
  rv(pick(imodif, 1, "Max ...........................:", "Max .........................220"),
     h.ymaxhst0[ihst]);
  rv(pick(imodif, 1, "Min ...........................:", "Min .........................220"),
     h.yminhst0[ihst]);
  dashes32();
  put("Plot");
  dashes32();
  putiv(pick(imodif, 2, "Type ..........................:", "Type ........................300"),
     h.ipltypehst0[ihst], 3);
  putiv(pick(imodif, 1, "Style .........................:", "Style .......................310"),
     h.iplstylehst0[ihst], 3);
  putiv(pick(imodif, 1, "Fill color ....................:", "Fill color ..................320"),
     h.iplflcolhst0[ihst], 3);
  dashes32();
  put(pick(imodif, 1, "|nb|on|        label            ", "|nb|on|        label        .com"));
  dashes32();
  // The eight frame labels. With imodif 0 they show up to 24 characters; otherwise 20 characters
  // followed by item 330 + k, so label 3 is item 333.
  for (int k = 1; k <= 8; ++k) {
    Line l;
    l.raw(" |").raw(fmt_i(k, 2)).raw("|").raw(fmt_i(h.onlabelhst0(k, ihst), 2)).raw("|");
    if (imodif == 0) {
      l.raw(h.labelhst0(k, ihst).sv().substr(0, 24));
    } else {
      l.raw(h.labelhst0(k, ihst).sv().substr(0, 20)).raw(" .").raw(fmt_i(330 + k, 3));
    }
    put(l);
  }
  dashes43();
}

}  // namespace

void shst1(int& ihst, int& imodif, int inter) {
  Blkhst8& h = blkhst8;
  // The check works on ihst itself. Any result other than ok leaves without a menu.
  if (nbcheck(ihst, kShst1, NbOrder::capacity_count_number, NbReact::exiting,
              "histogram nb                 =") != NbResult::ok)
    return;
  if (imodif < 0 || imodif > 3) {
    errhead(kShst1);
    putiv("maximum number of histograms =", maxhst);
    putiv("current number of histograms =", h.nhst);
    putiv("histogram nb                 =", ihst);
    putiv("histogram nb =", ihst);
    // An out-of-range switch goes to resetswitch before the menu uses it.
    resetswitch(imodif);
    errortail00();
  }
  int ihstc = ihst;  // the routines called get copies
  float r1 = 0.0f, r2 = 0.0f;
  int i1 = 0, i2 = 0, i3 = 0;
  // The label routines fit their labels with fixlen to the size of this scratch string, 35
  // characters.
  std::string text(35, ' ');
  if (inter == 4 || inter == 5) {
    menuhead(kShst1);
    put(Line().item("INITIALISING HISTOGRAM NB:").i(ihst, 3));
    const int mode = inter;
    int axis = ihst;  // the histogram's own number: a valid axis argument
    shstxind(axis, ihstc, mode);
    // The bins come after shstxind because shstxbin2 reads the axis index from ixhst0 and returns
    // at once when that index is invalid.
    shstxbin2(r1, r2, i1, i2, i3, text, ihstc, mode);
    // r1, r2, i1 to i3 and text only receive the routines' outputs, which are discarded.
    shstyextype(i1, ihstc, mode);
    shstyext(r1, r2, ihstc, mode);
    shstplotype(i1, ihstc, mode);
    shstplotstyle(i1, ihstc, mode);
    shstfillcolor(i1, ihstc, mode);
    for (int k = 1; k <= 8; ++k) {
      int kc = k;
      shstlabel(text, i1, kc, ihstc, mode);
    }
  }
  // Odd modes stop after the initialisation, without any menu.
  if (odd(inter)) return;
  dialogue(
      kShst1,
      [&] {
        block(ihst, imodif);
        put("EXIT .........................99");
      },
      [&](int ans) {
        int nb = ihst;
        if (ans == 100) {
          // Items above the switch level are ignored: 100 needs imodif 3, 300 needs 2 and the rest
          // need 1. These are the same levels block uses for numbering.
          if (imodif < 3) return;
          int axis = ihst;
          shstxind(axis, nb, 2);
        } else if (ans == 300) {
          if (imodif < 2) return;
          shstplotype(i1, nb, 2);
        } else if (imodif >= 1) {
          switch (ans) {
            case 110: shstxbin2(r1, r2, i1, i2, i3, text, nb, 2); break;
            case 200: shstyextype(i1, nb, 2); break;
            case 210: {
              // Item 210 is the y label, which is frame label 8.
              int k = 8;
              shstlabel(text, i1, k, nb, 2);
              break;
            }
            case 220: shstyext(r1, r2, nb, 2); break;
            case 310: shstplotstyle(i1, nb, 2); break;
            case 320: shstfillcolor(i1, nb, 2); break;
            default:
              if (ans >= 331 && ans <= 338) {
                // Items 331 to 338 select frame labels 1 to 8.
                int k = ans - 330;
                shstlabel(text, i1, k, nb, 2);
              }
              break;
          }
        }
      });
}

}  // namespace torvanik
