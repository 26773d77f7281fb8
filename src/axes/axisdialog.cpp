// The settings dialogue of one axis (with and without the tick-intervals-per-label
// item) and the initialisation and list-and-edit menu of all axes.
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

// Version and date shown in the head of each frame the axis dialogues open; snaxis shows its own
// version with the same date.
constexpr std::string_view kVers{" 3.1"};
constexpr std::string_view kDate{"2012-05-09"};
// Separator lines of the menus, 43, 13 and 35 dashes wide.
const std::string kDashes(43, '-');
const std::string kDash13(13, '-');
const std::string kDash35(35, '-');
// Label of every axis that modes 4 and 5 initialise; it is first fitted to the caller's label
// length, then stored blank-padded to 30.
constexpr std::string_view kGeneric{"Generic 0-10 axis"};

// The working values of one axis while it is read, asked and stored.
struct Axis {
  // Same meanings as the record fields of the same names; copied in from the caller's arguments,
  // and handback copies them out again.
  float usa1, usa2, wau1, wau2, waud, walas;
  std::string label;
  int nawdig, nasubint, nlabintk;
};

// A labelled real: the text in 35 columns, the value in 9 columns with 3 decimals.
void realline(std::string_view text, float v) { put(Line().a(text, 35).f(v, 9, 3)); }

// The head is always written, the body only when the console switch lwito[2] is nonzero. With link
// 1 the user-space items are hidden, since storing then takes user space from the annotation.
void axismenu(std::string_view name, bool withlab, Axis& a, int iaxis, int link) {
  submenuhead(name, kVers, kDate);
  if (iocom.lwito[2] == 0) return;
  put("Sizes:");
  put(Line().item("max nb of axis    =").i(maxaxis, 4));
  put(Line().item("axis label length =").i(axlablen, 4));
  put(kDashes);
  put(Line().item("SETTING UP AXIS #").i(iaxis, 4));
  put(kDash13);
  if (link != 1) {
    put("user space:");
    realline("initial value ....................1", a.usa1);
    realline("final   value ....................2", a.usa2);
    put(kDash13);
    put("annotation:");
  } else {
    put("user space = annotation");
  }
  realline("initial value ...................20", a.wau1);
  realline("final   value ...................21", a.wau2);
  realline("increment .......................22", a.waud);
  realline("size in cm ......................23", a.walas);
  put(Line().item("nb of digits after dec. point ...24").i(a.nawdig, 4));
  put(Line().item("nb of subtics intervals..........25").i(a.nasubint, 4));
  put(Line().item("axis label ......................26").item(a.label));
  if (withlab) put(Line().item("nb of tics intervals for label ..27").i(a.nlabintk, 4));
  put(kDashes);
  put("EXIT.............................99");
  menutail();
}

// One pass of the menu until 99; the items change the working values.
void axisitems(std::string_view name, bool withlab, Axis& a, int iaxis) {
  // The link is read once; with link 1, answers 1 and 2 change nothing and only redraw the menu.
  const int link = axisblk7a.iuswdtyp[iaxis];
  int ians = 99;
  do {
    axismenu(name, withlab, a, iaxis, link);
    int ierr = 0;
    // 99 is offered as the default answer on each pass.
    ians = 99;
    inintegdef(ians, "your choice", ians, ierr);
    switch (ians) {
      case 1:
        if (link != 1) inrealdef(a.usa1, "user initial value", a.usa1, ierr);
        break;
      case 2:
        if (link != 1) inrealdef(a.usa2, "user final value", a.usa2, ierr);
        break;
      case 20: inrealdef(a.wau1, "annotation initial value", a.wau1, ierr); break;
      case 21: inrealdef(a.wau2, "annotation final value", a.wau2, ierr); break;
      case 22: inrealdef(a.waud, "annotation increment", a.waud, ierr); break;
      case 23: inrealdef(a.walas, "annotation size in cm", a.walas, ierr); break;
      case 24: inintegdef(a.nawdig, "nb of digits after dec. point", a.nawdig, ierr); break;
      case 25: inintegdef(a.nasubint, "nb of intervals between tics", a.nasubint, ierr); break;
      case 26: {
        // The default is copied first, because a.label is both the answer written and the default
        // passed.
        const std::string dflt = a.label;
        inchardef(a.label, "axis label", dflt, ierr);
        break;
      }
      case 27:
        if (withlab) inintegdef(a.nlabintk, "nb of tics intervals for label", a.nlabintk, ierr);
        break;
      default: break;
    }
  } while (ians != 99);
}

// True for a zero increment or for one whose sign runs against the bounds. For example, 0 to 10
// with -5 is inconsistent, and 10 to 0 with -5 is not. Equal bounds pass with any nonzero
// increment.
bool inconsistent(const Axis& a) {
  return a.waud == 0.0f || (a.waud > 0.0f && a.wau1 > a.wau2) ||
         (a.waud < 0.0f && a.wau1 < a.wau2);
}

// Reports and corrects an inconsistent increment.
void increset(std::string_view name, Axis& a) {
  warninghead(name, kVers, kDate);
  put("Inconsistent annotation increment:");
  put(Line().item("initial value      =").f(a.wau1, 9, 3));
  put(Line().item("final   value      =").f(a.wau2, 9, 3));
  put(Line().item("increment          =").f(a.waud, 9, 3));
  // A zero increment becomes half the range: 0 to 10 gives 5. Equal bounds give 0 again, which
  // stays inconsistent. An increment of the wrong sign is negated.
  if (a.waud == 0.0f) {
    a.waud = (a.wau2 - a.wau1) * 0.5f;
  } else {
    a.waud = -a.waud;
  }
  put(Line().item("=> RESET increment =").f(a.waud, 9, 3));
  warningtail00();
}

// The axis dialogue shared by s1axis1 (withlab) and s1axis.
void axisdialog(std::string_view name, bool withlab, Axis& a, int iaxis, int inter) {
  // With an axis number outside 1..15 nothing is stored, and the caller's values come back
  // unchanged through handback.
  if (iaxis < 1 || iaxis > maxaxis) {
    errorhead(name, kVers, kDate);
    put(Line().item("trying to set axis nb =").i(iaxis, 4));
    put(Line().item("max axis nb =").i(maxaxis, 4));
    put("===> NO ACTION");
    errortail00();
    return;
  }
  // Working copy. Modes other than 2, 3, 10, 4 and 5 start from the caller's values.
  Axis w = a;
  // The caller's label length. A stored or generic label is cut or padded to it when it enters the
  // working copy.
  const std::size_t len = a.label.size();
  // Modes 2, 3 and 10 start from the stored record. Modes 4 and 5 start from the generic 0-10
  // axis, with increment 5, size 0.5 cm and 5 sub-intervals.
  if (inter == 2 || inter == 3 || inter == 10) {
    w.usa1 = axisblk7a.usa1[iaxis];
    w.usa2 = axisblk7a.usa2[iaxis];
    w.wau1 = axisblk7a.wau1[iaxis];
    w.wau2 = axisblk7a.wau2[iaxis];
    w.waud = axisblk7a.waud[iaxis];
    w.walas = axisblk7a.walas[iaxis];
    w.nawdig = axisblk7a.nawdig[iaxis];
    w.nasubint = axisblk7a.nasubint[iaxis];
    if (withlab) w.nlabintk = axisblk7a.nlabintk[iaxis];
    w.label = fitted(axisblk7b.walab[iaxis], len);
  } else if (inter == 4 || inter == 5) {
    submenuhead(name, kVers, kDate);
    put(Line().item("INITIALIZING AXIS NB").i(iaxis, 4));
    w.usa1 = 0.0f;
    w.usa2 = 10.0f;
    w.wau1 = 0.0f;
    w.wau2 = 10.0f;
    w.waud = 5.0f;
    w.walas = 0.5f;
    w.label = fitted(kGeneric, len);
    w.nawdig = 0;
    w.nasubint = 5;
    if (withlab) w.nlabintk = 1;
  }
  // Odd modes are silent: no menu, only the check and at most one correction. Even modes repeat
  // menu, check and warning until the increment is consistent.
  const bool odd = inter % 2 != 0;
  for (;;) {
    if (!odd) axisitems(name, withlab, w, iaxis);
    if (!inconsistent(w)) break;
    increset(name, w);
    // Equal bounds with a zero increment cannot be corrected: a silent call keeps
    // the zero increment (the drawing then leaves out ticks and labels).
    if (odd) break;
  }
  // User space follows the link. Link 1 copies the annotation bounds. Link 2, in s1axis1 only,
  // divides them by waous, with 1 for a zero scale: annotation 0..100 at scale 10 gives user
  // 0..10. Any other case keeps the working user bounds.
  const int link = axisblk7a.iuswdtyp[iaxis];
  if (link == 1) {
    axisblk7a.usa1[iaxis] = w.wau1;
    axisblk7a.usa2[iaxis] = w.wau2;
  } else if (link == 2 && withlab) {
    const float s = axisblk7a.waous[iaxis] == 0.0f ? 1.0f : axisblk7a.waous[iaxis];
    axisblk7a.usa1[iaxis] = w.wau1 / s;
    axisblk7a.usa2[iaxis] = w.wau2 / s;
  } else {
    axisblk7a.usa1[iaxis] = w.usa1;
    axisblk7a.usa2[iaxis] = w.usa2;
  }
  axisblk7a.wau1[iaxis] = w.wau1;
  axisblk7a.wau2[iaxis] = w.wau2;
  axisblk7a.waud[iaxis] = w.waud;
  axisblk7a.walas[iaxis] = w.walas;
  axisblk7a.nawdig[iaxis] = w.nawdig;
  axisblk7a.nasubint[iaxis] = w.nasubint;
  if (withlab) axisblk7a.nlabintk[iaxis] = w.nlabintk;
  // The record is 30 characters wide whatever the caller's length, while the working label keeps
  // the caller's length.
  axisblk7b.walab[iaxis] = fitted(w.label, axlablen);
  // Moved back into a so that handback returns the label.
  a = std::move(w);
}

// Hands the working values back to the caller's arguments (all but nlabintk).
void handback(Axis& a, float& usa1, float& usa2, float& wau1, float& wau2, float& waud,
              float& walas, std::string& label, int& nawdig, int& nasubint) {
  usa1 = a.usa1;
  usa2 = a.usa2;
  wau1 = a.wau1;
  wau2 = a.wau2;
  waud = a.waud;
  walas = a.walas;
  label = std::move(a.label);
  nawdig = a.nawdig;
  nasubint = a.nasubint;
}

}  // namespace

void s1axis1(float& usa1, float& usa2, float& wau1, float& wau2, float& waud, float& walas,
             std::string& label, int& nawdig, int& nasubint, int& nlabintk, int iaxis,
             int inter) {
  // Only this entry carries nlabintk in and out; s1axis passes 1 and never hands it back.
  Axis a{usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, nlabintk};
  axisdialog("s1axis1    ", true, a, iaxis, inter);
  handback(a, usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint);
  nlabintk = a.nlabintk;
}

void s1axis(float& usa1, float& usa2, float& wau1, float& wau2, float& waud, float& walas,
            std::string& label, int& nawdig, int& nasubint, int iaxis, int inter) {
  Axis a{usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint, 1};
  axisdialog("s1axis     ", false, a, iaxis, inter);
  handback(a, usa1, usa2, wau1, wau2, waud, walas, label, nawdig, nasubint);
}

void snaxis(int inter) {
  constexpr std::string_view name{"snaxis     "};
  constexpr std::string_view vers{" 2.1"};
  // Modes 4 and 5 first pass link type 0 and scale 1 to every axis silently. Then they store the
  // generic axis on all 15 axes in silent mode 1, which also sets each user range from its link.
  if (inter == 4 || inter == 5) {
    submenuhead(name, vers, kDate);
    put("INITIALIZING AXES");
    for (int i = 1; i <= maxaxis; ++i) {
      int t = 0;
      float s = 1.0f;
      s1axuswdtyp(t, s, i, 1);
    }
    for (int i = 1; i <= maxaxis; ++i) {
      float u1 = 0.0f, u2 = 10.0f, w1 = 0.0f, w2 = 10.0f, wd = 5.0f, sz = 0.5f;
      std::string lab(kGeneric);
      int nd = 0, ns = 5, nl = 1;
      s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, i, 1);
    }
  }
  // Odd modes end here, after the optional initialisation.
  if (inter % 2 != 0) return;
  // Edits one axis: the link first (modes 10 and above), since storing the axis
  // derives its user range from the link.
  auto edit = [inter](int i) {
    if (inter >= 10) {
      int t = 0;
      float s = 1.0f;
      s1axuswdtyp(t, s, i, 2);
    }
    // Mode 2 loads every value from the record before the menu, so these starting values are never
    // shown.
    float u1 = 0.0f, u2 = 0.0f, w1 = 0.0f, w2 = 0.0f, wd = 0.0f, sz = 0.0f;
    // Thirty blanks give the working label the record's full length, since mode 2 fits the stored
    // label to the caller's length.
    std::string lab(axlablen, ' ');
    int nd = 0, ns = 0, nl = 0;
    s1axis1(u1, u2, w1, w2, wd, sz, lab, nd, ns, nl, i, 2);
  };
  int ians = 99;
  do {
    submenuhead(name, vers, kDate);
    if (iocom.lwito[2] != 0) {
      put("AXIS SET UP");
      put(kDashes);
      put(Line().item("axis label").blanks(18).raw("axis nb"));
      put(kDash35);
      for (int i = 1; i <= maxaxis; ++i) {
        // Each line holds the first 20 characters of the stored label, a row of dots and the axis
        // number.
        put(Line().item(fitted(axisblk7b.walab[i], 20)).item(std::string(12, '.')).raw(fmt_i(i, 2)));
      }
      put(kDashes);
      put("Go through all axes.............100");
      put("EXIT.............................99");
      menutail();
    }
    int ierr = 0;
    ians = 99;
    inintegdef(ians, "your choice", ians, ierr);
    // 1..15 edits that axis, 100 edits all axes in order and 99 leaves; any other answer redraws
    // the list.
    if (ians >= 1 && ians <= maxaxis) {
      edit(ians);
    } else if (ians == 100) {
      for (int i = 1; i <= maxaxis; ++i) edit(i);
    }
  } while (ians != 99);
}

}  // namespace torvanik
