/*
 * Closes grave error frames with a resume-or-stop decision, and checks integer and real values
 * against a range by gravity level. errortailstop asks its question through inlogicdef2 on the
 * error units, and when the run stops it throws RunStop quiet after errortail00. cinvin3 and
 * crevin3 only decide whether the value is outside and how a value is written. The shared
 * range_check reports the value, resets it and picks the frame's closing, handing levels 2–4 and
 * 12–14 to errortailstop.
 */
#include "console/stopdecision.h"

#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/pictures.h"
#include "console/questions.h"
#include "console/runstop.h"

namespace torvanik {

namespace {

void err(std::string_view text) { wline(iocom.outerrunit, Line().item(text)); }

// The run stops after the tail (its pause included): a stop the program forces.
[[noreturn]] void stop_run() { throw RunStop{1, RunStop::quiet}; }

void author_lines() {
  err("Copying the above information");
  err("and sending it to the program author");
  err("might be helpful");
}

}  // namespace

void errortailstop(int ilevel) {
  bool answer = true;
  int ierr = 0;
  switch (ilevel) {
    case 0:
      err("RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED");
      inlogicdef2(answer, "RESUME", true, iocom.inerrunit, iocom.outerrunit, ierr);
      if (answer) {
        err("RESUMING EXECUTION");
        errortail00();
        return;
      }
      err("EXECUTION STOPPED BY USER");
      err("AFTER RECOVERABLE ERROR");
      errortail00();
      // stop_run never returns, so no case falls through into the next.
      stop_run();
    case 1:
      sorryface();
      err("UNRECOVERABLE ERROR ==> QUITTING ADVISED");
      inlogicdef2(answer, "STOP", true, iocom.inerrunit, iocom.outerrunit, ierr);
      if (answer) {
        err("EXECUTION STOPPED BY USER");
        err("AFTER UNRECOVERABLE ERROR");
        author_lines();
        errortail00();
        stop_run();
      }
      err("ENTERING THE TWILIGHT ZONE OF COMPUTING !");
      err("THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE");
      err("RESUMING EXECUTION");
      errortail00();
      return;
    case 2:
      sorryface();
      err("UNRECOVERABLE ERROR");
      err("EXECUTION STOPPED BY PROGRAM");
      author_lines();
      errortail00();
      stop_run();
    default:
      return;
  }
}

namespace {

struct Ident {
  const char* name;
  const char* version;
  const char* date;
};

// The check shared by the integer and the real variant; `num` writes one value field.
template <typename T, typename Num>
void range_check(const Ident& id, T& value, T vmin, T vmax, std::string_view name_in,
                 std::string_view caller, int gravity, int gfield, int& ierr, Num num,
                 bool outside) {
  const std::string_view name = trimmed(name_in);
  // Gravities 10 to 14 act as 0 to 4, but they also move an outside value onto the bound it
  // crossed.
  const bool reset = gravity >= 10 && gravity <= 14;
  const bool valid = (gravity >= 0 && gravity <= 4) || reset;
  // An invalid gravity is only warned about here; later it falls to the final else,
  // errortailstop(1), which is what gravity 3 does.
  if (!valid) {
    warninghead(id.name, id.version, id.date);
    wline(iocom.outerrunit, Line().item("gravity =").i(gravity, gfield).item("not in [0,4]U[10,14]"));
    err("==> Do as if gravity = 3");
    warningtail00();
  }
  ierr = 0;
  if (!outside) return;
  const int unit = iocom.outerrunit;
  // Only gravities 0 and 10 get a warning frame; every other gravity, invalid ones included, opens
  // an error frame.
  const bool warn = gravity == 0 || gravity == 10;
  if (warn)
    warninghead(id.name, id.version, id.date);
  else
    errorhead(id.name, id.version, id.date);
  wline(unit, Line().item("Problem in subroutine:").item(trimmed(caller)));
  wline(unit, Line().item("Gravity level [0-4]U[10,14] =").i(gravity, gfield));
  // num takes the line and a value and returns the line, so the nested calls chain the fields. For
  // example, value 12 with range [0,10] writes the name, 12, "outside [", 0, ",", 10 and "]".
  wline(unit, num(num(num(Line().item(name).raw(" ="), value).item("outside ["), vmin)
                  .item(","), vmax).item("]"));
  // Any value not below vmin is taken as above vmax, and for crevin3 that includes a NaN: ierr
  // becomes 2 and, with a reset, the value becomes vmax.
  if (value < vmin) {
    wline(unit, num(num(Line().item(name).raw(" ="), value).item("<"), vmin));
    ierr = 1;
    // For example, gravity 12 with value -3 and range [0,10] gives ierr 1 and value 0, and the
    // frame closes through errortailstop(0), which asks RESUME.
    if (reset) value = vmin;
  } else {
    wline(unit, num(num(Line().item(name).raw(" ="), value).item(">"), vmax));
    ierr = 2;
    if (reset) value = vmax;
  }
  if (reset)
    wline(unit, num(Line().item("==> RESET ").raw(name).raw(" ="), value));
  else
    wline(unit, num(Line().item("==> UNALTERED ").raw(name).raw(" ="), value));
  if (warn)
    warningtail00();
  else if (gravity == 1 || gravity == 11)
    errortail00();
  else if (gravity >= 2 && gravity <= 4)
    errortailstop(gravity - 2);
  else if (gravity >= 12 && gravity <= 14)
    errortailstop(gravity - 12);
  else
    errortailstop(1);
}

}  // namespace

void cinvin3(int& value, int vmin, int vmax, std::string_view name, std::string_view caller,
             int gravity, int& ierr) {
  static const Ident id{"cinvin3    ", " 5.0", "2024-02-13"};
  const bool outside = value < vmin || value > vmax;
  range_check(id, value, vmin, vmax, name, caller, gravity, 8, ierr,
              [](Line& l, int v) -> Line& { return l.i(v, 8); }, outside);
}

void crevin3(float& value, float vmin, float vmax, std::string_view name,
             std::string_view caller, int gravity, int& ierr) {
  static const Ident id{"crevin3    ", " 4.0", "2024-02-13"};
  // A NaN is reported as outside (above the range): it would otherwise pass the check
  // and reach the plot.
  const bool outside = !(vmin <= value && value <= vmax);
  range_check(id, value, vmin, vmax, name, caller, gravity, 3, ierr,
              [](Line& l, float v) -> Line& { return l.g(v, 14, 4); }, outside);
}

}  // namespace torvanik
