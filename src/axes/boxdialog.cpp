// The settings dialogue of the box: its two axes, the border type of each side, the
// clipping and mark-line switches and its label.
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "axes/axes_text.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik {

namespace {

using namespace axestext;

// Sets up the box, of which only number 1 is accepted; any other number gives an error and no
// action. inter picks the starting values: 2, 3 and 10 read them from the records, 4 and 5 reset
// to axes 1 and 2, border type 1 on all four sides, no clipping, no mark lines and the label
// "Generic box", and any other value keeps the caller's values after checking their axis numbers.
// An even inter then runs the menu loop, whose options 11 and 21 open the axis dialogue on the
// chosen axis. Every path ends by storing all values in axisblk7a and axisblk7b and copying them
// back to the caller.
constexpr std::string_view kName{"s1bx2d     "};
constexpr std::string_view kVers{" 1.4"};
constexpr std::string_view kDate{"2012-05-09"};
const std::string kDashes(43, '-');
const std::string kDash35(35, '-');

// The stored label of an axis; a number outside 1..15 has none (blank).
std::string axislabel(int iaxis) {
  // Out-of-range numbers give a blank label of axlablen characters, so menu and list lines keep
  // their width.
  if (iaxis < 1 || iaxis > maxaxis) return std::string(axlablen, ' ');
  return fitted(axisblk7b.walab[iaxis], axlablen);
}

// Prints the bad number and replaces it with reset; the box uses 1 for X and 2 for Y.
void axisnbreset(int& iaxis, int reset) {
  errorhead(kName, kVers, kDate);
  put(Line().item("trying to set axis nb =").i(iaxis, 4));
  put(Line().item("max axis nb =").i(maxaxis, 4));
  iaxis = reset;
  put(Line().item("===> RESET axis nb =").i(iaxis, 4));
  errortail00();
}

void listaxes() {
  put(kDashes);
  put("Available axes:");
  put(Line().item("label:").item("nb"));
  put(kDashes);
  // One line per axis number 1..maxaxis, the stored label followed by its number.
  for (int i = 1; i <= maxaxis; ++i) put(Line().item(axislabel(i)).i(i, 4));
  put(kDashes);
}

void listborders() {
  put(kDashes);
  put("Border types:");
  put("line+tics+ticmarks+axelabel.......1");
  put("line+tics+ticmarks................2");
  put("line+tics.........................3");
  put("line..............................4");
  put("nothing...........................5");
  put(kDashes);
}

// The box dialogue's axis editor: the axis dialogue without the label intervals, on
// working values that are dropped afterwards (the axis is stored by the dialogue).
void editaxis(int iaxis) {
  // These values are only filled in by s1axis and then dropped, so the box keeps just the axis
  // number.
  float u1 = 0.0f, u2 = 0.0f, w1 = 0.0f, w2 = 0.0f, wd = 0.0f, sz = 0.0f;
  std::string lab(35, ' ');
  int nd = 0, ns = 0;
  s1axis(u1, u2, w1, w2, wd, sz, lab, nd, ns, iaxis, 2);
}

}  // namespace

void s1bx2d(int& ixaxis, int& iyaxis, int& ileft, int& iright, int& ibottom, int& itop,
            int& iclip, int& imark, std::string& label, int ibox, int inter) {
  if (ibox != 1) {
    errorhead(kName, kVers, kDate);
    put(Line().item("trying to set box nb =").i(ibox, 4));
    put(Line().item("max box nb =").i(maxbox, 4));
    put("===> NO ACTION");
    errortail00();
    return;
  }
  // Working copies; the caller's arguments receive the final values only at the end.
  int ix = ixaxis, iy = iyaxis, il = ileft, ir = iright, ib = ibottom, it = itop;
  int ic = iclip, im = imark;
  std::string lab = label;
  const bool named = inter == 2 || inter == 3 || inter == 4 || inter == 5 || inter == 10;
  if (inter == 2 || inter == 3 || inter == 10) {
    ix = axisblk7a.ibxaxis[ibox];
    iy = axisblk7a.ibyaxis[ibox];
    il = axisblk7a.ibborder(1, ibox);
    ir = axisblk7a.ibborder(2, ibox);
    ib = axisblk7a.ibborder(3, ibox);
    it = axisblk7a.ibborder(4, ibox);
    ic = axisblk7a.ibclip[ibox];
    im = axisblk7a.ibmark[ibox];
    // The stored label is fitted to the length of the caller's label, padded or cut.
    lab = fitted(axisblk7b.bblab[ibox], label.size());
  } else if (inter == 4 || inter == 5) {
    submenuhead(kName, kVers, kDate);
    put(Line().item("INITIALIZING BOX NB").i(ibox, 4));
    ix = 1;
    iy = 2;
    il = ir = ib = it = 1;
    ic = 0;
    im = 0;
    lab = fitted("Generic box", label.size());
  }
  // Only caller-supplied axis numbers are checked, with X reset to 1 and Y to 2; stored or default
  // numbers are used as they are.
  if (!named) {
    if (ix < 1 || ix > maxaxis) axisnbreset(ix, 1);
    if (iy < 1 || iy > maxaxis) axisnbreset(iy, 2);
  }
  // An even inter opens the menu, while an odd one (3 or 5 for example) stores the starting values
  // without questions.
  if (inter % 2 == 0) {
    int ians = 99;
    do {
      submenuhead(kName, kVers, kDate);
      put(Line().item("SETTING BOX #").i(ibox, 4));
      put(kDashes);
      put(Line().item("X axis label:").item(axislabel(ix)));
      put(Line().item("X axis nb........................10").i(ix, 4));
      put("X axis params ...................11");
      put(kDash35);
      put(Line().item("Y axis label:").item(axislabel(iy)));
      put(Line().item("Y axis nb........................20").i(iy, 4));
      put("Y axis params ...................21");
      put(kDashes);
      put("Border types:");
      put(Line().item("left ............................30").i(il, 4));
      put(Line().item("right ...........................31").i(ir, 4));
      put(Line().item("bottom ..........................32").i(ib, 4));
      put(Line().item("top .............................33").i(it, 4));
      put(kDashes);
      put(Line().item("Box label   :").item(lab));
      put(Line().item("Clipping ........................40").i(ic, 4));
      put(Line().item("X=0 & Y=0 mark line .............50").i(im, 4));
      put("Change box label ................60");
      put(kDashes);
      put("EXIT.............................99");
      menutail();
      int ierr = 0;
      // 99 is also the default answer, so a plain answer ends the loop.
      ians = 99;
      inintegdef(ians, "your choice", ians, ierr);
      // The list of axes or of border types is printed before the matching question below it.
      if (ians == 10 || ians == 20) listaxes();
      if (ians >= 30 && ians <= 33) listborders();
      switch (ians) {
        case 10: inintegvindef(ix, "X axis nb", ix, 1, maxaxis, ierr); break;
        case 11: editaxis(ix); break;
        case 20: inintegvindef(iy, "Y axis nb", iy, 1, maxaxis, ierr); break;
        case 21: editaxis(iy); break;
        case 30: inintegvindef(il, "left border type", il, 1, 5, ierr); break;
        case 31: inintegvindef(ir, "right border type", ir, 1, 5, ierr); break;
        case 32: inintegvindef(ib, "bottom border type", ib, 1, 5, ierr); break;
        case 33: inintegvindef(it, "top border type", it, 1, 5, ierr); break;
        case 40: inintegvindef(ic, "clipping (0/1)", ic, 0, 1, ierr); break;
        case 50: inintegvindef(im, "draw X=0 & Y=0 lines (0/1)", im, 0, 1, ierr); break;
        case 60: {
          // A copy serves as the default because lab itself receives the answer.
          const std::string dflt = lab;
          inchardef(lab, "box label", dflt, ierr);
          break;
        }
        default: break;
      }
    } while (ians != 99);
  }
  // Storing happens on every path, menu or not; the box label is fitted to bxlablen in the record,
  // while the caller gets lab as entered.
  axisblk7a.ibxaxis[ibox] = ix;
  axisblk7a.ibyaxis[ibox] = iy;
  axisblk7a.ibborder(1, ibox) = il;
  axisblk7a.ibborder(2, ibox) = ir;
  axisblk7a.ibborder(3, ibox) = ib;
  axisblk7a.ibborder(4, ibox) = it;
  axisblk7a.ibclip[ibox] = ic;
  axisblk7a.ibmark[ibox] = im;
  axisblk7b.bblab[ibox] = fitted(lab, bxlablen);
  ixaxis = ix;
  iyaxis = iy;
  ileft = il;
  iright = ir;
  ibottom = ib;
  itop = it;
  iclip = ic;
  imark = im;
  label = std::move(lab);
}

}  // namespace torvanik
