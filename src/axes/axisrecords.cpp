// The axis and box records, the user bounds of an axis and the link between an
// axis's user range and its annotation range.
#include <string>
#include <string_view>

#include "axes/axes.h"
#include "axes/axes_text.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik {

// Holds the shared axis and box records and two entry points on them. g1axbd reads the user bounds
// stored for an axis. s1axuswdtyp sets how an axis's annotation range follows its user range (type
// 0 independent, 1 equal, 2 scaled by a factor) together with that factor. Its inter argument
// picks the starting values: 2, 3 and 10 take the stored ones, 4 and 5 reset to type 0 with scale
// 1, and any other value keeps the caller's. An even inter then opens the linkmenu dialogue. Every
// path ends by writing type and scale to the record and back to the caller.
Axisblk7a axisblk7a;
Axisblk7b axisblk7b;

namespace {

using namespace axestext;

constexpr std::string_view kName{"s1axuswdtyp"};
constexpr std::string_view kVers{" 1.1"};
constexpr std::string_view kDate{"2012-05-09"};
const std::string kDashes(43, '-');

// A scale of 0 cannot link an annotation range to a user range: it becomes 1.0.
void scalereset(float& scale) {
  warninghead(kName, kVers, kDate);
  put(Line().item("trying to set wd/us scaling =").g(scale, 13, 6));
  scale = 1.0f;
  put(Line().item("==> RESET SCALING =").g(scale, 13, 6));
  warningtail00();
}

// Dialogue loop that runs until the answer is 99. Answer 10 asks for a type limited to 0..2,
// answer 20 asks for the scale, and any other answer just shows the menu again. The zero-scale
// reset runs at the start of each pass. The menu text is printed only while iocom.lwito[2] is
// nonzero, but the question is always asked.
void linkmenu(int& itype, float& scale, int iaxis) {
  int ians = 99;
  do {
    if (scale == 0.0f) scalereset(scale);
    submenuhead(kName, kVers, kDate);
    if (iocom.lwito[2] != 0) {
      put(Line().item("SETTING UP AXIS #").i(iaxis, 4));
      put(Line().item("max nb of axis  =").i(maxaxis, 4));
      put(kDashes);
      if (itype == 1) {
        put("user space = annotation");
      } else if (itype == 0) {
        put("user space and annotations independent");
      }
      put(Line().item("user space versus annotations ...10").i(itype, 4));
      put(Line().item("annotations/user scaling  .......20").g(scale, 13, 6));
      put(kDashes);
      put("EXIT.............................99");
      menutail();
    }
    int ierr = 0;
    // The question offers 99 as its default, so a plain answer leaves the dialogue.
    ians = 99;
    inintegdef(ians, "your choice", ians, ierr);
    if (ians == 10) {
      put("link between user units and annotations:");
      put("annotation & user independent ....0");
      put("annotation = user ................1");
      put("annotation = user * scale ........2");
      int v = itype;
      inintegvindef(v, "your choice (0-2)", itype, 0, 2, ierr);
      itype = v;
    } else if (ians == 20) {
      float v = scale;
      inrealdef(v, "annotation/user scaling", scale, ierr);
      scale = v;
    }
  } while (ians != 99);
}

}  // namespace

// An axis number outside 1..maxaxis gets an error message and the bounds [0, 10]. Otherwise the
// bounds come from usa1 and usa2, indexed by the axis number itself.
void g1axbd(float& u1, float& u2, int iaxis) {
  if (iaxis < 1 || iaxis > maxaxis) {
    errorhead("g1axbd     ", " 1.0", "2012-05-09");
    put(Line().item("trying to get bounds of axis nb =").i(iaxis, 4));
    put(Line().item("max axis nb =").i(maxaxis, 4));
    put("===> RETURNING [0, 10]");
    errortail00();
    u1 = 0.0f;
    u2 = 10.0f;
    return;
  }
  u1 = axisblk7a.usa1[iaxis];
  u2 = axisblk7a.usa2[iaxis];
}

void s1axuswdtyp(int& itype, float& scale, int iaxis, int inter) {
  if (iaxis < 1 || iaxis > maxaxis) {
    errorhead(kName, kVers, kDate);
    put(Line().item("trying to set axis nb =").i(iaxis, 4));
    put(Line().item("max axis nb =").i(maxaxis, 4));
    put("===> NO ACTION");
    errortail00();
    return;
  }
  int t = itype;
  float s = scale;
  // These inter values take type and scale from the record or from fixed defaults, so only the
  // caller's own values go through the range checks below.
  const bool named = inter == 2 || inter == 3 || inter == 4 || inter == 5 || inter == 10;
  if (inter == 2 || inter == 3 || inter == 10) {
    t = axisblk7a.iuswdtyp[iaxis];
    s = axisblk7a.waous[iaxis];
  } else if (inter == 4 || inter == 5) {
    submenuhead(kName, kVers, kDate);
    put(Line().item("INITIALIZING US-WD FOR AXIS NB").i(iaxis, 4));
    t = 0;
    s = 1.0f;
  }
  // An odd inter works without questions: for example inter 3 loads the stored values and stores
  // them again, while inter 2 loads the same values and then opens the dialogue.
  const bool odd = inter % 2 != 0;
  if (!named) {
    if (t < 0 || t > 2) {
      warninghead(kName, kVers, kDate);
      put(Line().item("trying to set us/wd type =").i(t, 4));
      put("UNKNOWN TYPE");
      t = 0;
      put(Line().item("==> RESET TYPE =").i(t, 4));
      warningtail00();
    }
    // A silent link by scale 0 would divide the annotation range by zero when the
    // axis is stored: it gets the same correction as in the dialogue.
    if (odd && t == 2 && s == 0.0f) scalereset(s);
  }
  if (!odd) linkmenu(t, s, iaxis);
  axisblk7a.iuswdtyp[iaxis] = t;
  axisblk7a.waous[iaxis] = s;
  itype = t;
  scale = s;
}

}  // namespace torvanik
