// Subplot selection, the plot scaling reset and refresh, and the transform query.
#include "plot/subplots.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/transforms.h"

namespace torvanik {

// The name record, one for the run: splotscaling with inter 4 or 5 writes the 40 subplot titles.
Pltcharblk pltcharblk{};

namespace {

void say(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// The name of subplot k as shown in the box: 20 characters; blank for no subplot.
std::string shown_name(int k) {
  std::string s;
  if (k >= 1 && k <= nsubplots) s = pltcharblk.subplotitle[k];
  // NUL characters become blanks so the box never prints them, and a short or empty name is padded
  // to the 20 columns of the box.
  for (char& c : s)
    if (c == '\0') c = ' ';
  s.resize(20, ' ');
  return s;
}

const std::string kDash43(43, '-');

}  // namespace

// inter 2/3 only read the current subplot and write it back unchanged; 4..7 force subplot 1; every
// other inter takes isubplot as given, but a value outside 1..40 is refused and plt1blk.isub is
// left as it was. Even inter then shows the old and new subplot before the switch.
void ssubplot(int& isubplot, int inter) {
  static constexpr const char* name = "ssubplot            ";
  static constexpr const char* ver = " 1.4";
  static constexpr const char* date = "2019-09-29";
  if (inter == 2 || inter == 3) {
    isubplot = plt1blk.isub;
  } else if (inter >= 4 && inter <= 7) {
    submenuhead(name, ver, date);
    isubplot = 1;
    wline(iocom.outsunit, Line().item("INITIALISING SUBPLOT =").i(isubplot, 3));
  } else if (isubplot < 1 || isubplot > nsubplots) {
    errorhead(name, ver, date);
    wline(iocom.outsunit, Line().item("trying to set subplot nb =").i(isubplot, 3));
    wline(iocom.outsunit, Line().item("max subpplot nb          =").i(nsubplots, 3));
    say("===> NO ACTION");
    errortail00();
    return;
  }
  if (inter % 2 == 0) {
    submenuhead(name, ver, date);
    say(kDash43);
    say("             CHANGING SUBPLOT");
    say(kDash43);
    wline(iocom.outsunit, Line().item("Maximum nb of subplots :").i(nsubplots, 3));
    say(kDash43);
    say("CURRENT SUBPLOT:");
    wline(iocom.outsunit, Line().item("Subplot nb     :").i(plt1blk.isub, 3));
    wline(iocom.outsunit, Line().item("Subplot name   :").item(shown_name(plt1blk.isub)));
    say(kDash43);
    say("SWITCHING TO SUBPLOT:");
    wline(iocom.outsunit, Line().item("Subplot nb     :").i(isubplot, 3));
    wline(iocom.outsunit, Line().item("Subplot name   :").item(shown_name(isubplot)));
    menutail();
  }
  // For inter 2/3 this stores the value just read, so the current subplot does not change.
  plt1blk.isub = isubplot;
}

// 4 and 5 rebuild the user-to-cm side of all 40 subplots and rename them; 7 keeps user-to-cm and
// recomputes only user-to-device. The cm-to-device part is refreshed whenever a plot is open, so
// 4/5 also work before opening.
void splotscaling(int inter) {
  static constexpr const char* name = "splotscaling        ";
  static constexpr const char* ver = " 1.2";
  static constexpr const char* date = "2024-02-19";
  if (inter != 4 && inter != 5 && inter != 7) {
    warninghead(name, ver, date);
    wline(iocom.outsunit, Line().item("inter =").i(inter, 3));
    say("Accepted values = 4,5,7");
    say("===> NO ACTION");
    warningtail00();
    return;
  }
  const bool open = iocom.lplotopen != 0;
  if (inter == 7 && !open) {
    errorhead(name, ver, date);
    say("TRYING TO UPDATE PLOT SCALING");
    say("WITH CLOSED PLOT FILE");
    say("===> NO ACTION");
    errortail00();
    return;
  }
  submenuhead(name, ver, date);
  say(inter == 7 ? "UPDATING SUBPLOT SCALING" : "INITIALIZING SUBPLOT SCALING");
  if (open) {
    say(" 1: CM <-> DE updating (plot file open)");
    // Must run before the sus2de loop below, because sus2de_k composes with cmtode and cm0tode.
    scm2de();
  } else {
    say(" 1: CM <-> DE untouched (plot file closed)");
  }
  int isubplot = 1;
  if (inter == 7) {
    say(" 2: US <-> CM untouched (set before)");
    say(" 3: US <-> DE updating (plot file open)");
    for (int k = 1; k <= nsubplots; ++k) {
      int kk = k;
      // inter 1 selects subplot k silently, so the following sus2de, which acts on cursub(),
      // treats subplot k.
      ssubplot(kk, 1);
      sus2de();
    }
    // The loop leaves subplot 40 selected; this returns to subplot 1 (inter 5: a head line but no
    // box).
    ssubplot(isubplot, 5);
    return;
  }
  say(" 2: US <-> CM initializing");
  say(open ? " 3: US <-> DE updating (plot file open)" : " 3: US <-> DE: untouched (plot file closed)");
  ssubplot(isubplot, 5);
  float xcm0 = 0, ycm0 = 0, xx = 0, xy = 0, yx = 0, yy = 0;
  // inter 4 passes 6 and 5 passes 7: both cover all 40 subplots from origin (10, 10) cm and the
  // unit matrix, and 6 also runs the dialogue once per subplot.
  sus2cm1(xcm0, ycm0, xx, xy, yx, yy, inter == 4 ? 6 : 7);
  for (int k = 1; k <= nsubplots; ++k) {
    std::string digits(2, ' ');
    int nchar = 0;
    // Only the nchar characters that intg2char reports are appended after "Subplot_", and the
    // title is then padded to the 20 characters that shown_name displays.
    intg2char(digits, nchar, 2, k);
    std::string title = "Subplot_" + digits.substr(0, static_cast<std::size_t>(nchar > 0 ? nchar : 0));
    title.resize(20, ' ');
    pltcharblk.subplotitle[k] = title;
  }
}

// Copies the current subplot's offset and matrix to the caller; the matrix goes out column by
// column, so vtow holds xx, yx, xy, yy. imat 3 returns whatever sus2de last stored, which is only
// set while a plot is open.
void splotunits(float* v0tow, float* vtow, int imat, int inter) {
  if ((inter != 2 && inter != 3) || (imat != 1 && imat != 3)) {
    warninghead("splotunits          ", " 4.2", "2019-10-04");
    wline(iocom.outsunit, Line().item("inter =").i(inter, 6));
    wline(iocom.outsunit, Line().item("imat  =").i(imat, 6));
    say("===> NO ACTION");
    warningtail00();
    return;
  }
  // Subplot 1 while none has been selected yet.
  const int k = cursub();
  if (imat == 1) {
    v0tow[0] = plt1blk.us0tocm(1, k);
    v0tow[1] = plt1blk.us0tocm(2, k);
    for (int i = 0; i < 4; ++i) vtow[i] = plt1blk.ustocm[k].data()[i];
  } else {
    v0tow[0] = plt1blk.us0tode(1, k);
    v0tow[1] = plt1blk.us0tode(2, k);
    for (int i = 0; i < 4; ++i) vtow[i] = plt1blk.ustode[k].data()[i];
  }
}

}  // namespace torvanik
