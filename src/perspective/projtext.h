// Console pieces that the settings dialogues of the projections share: a plain line,
// a parameter line, the frame of a parameters menu and the frame that resets a
// projection number outside 1..3.
#pragma once
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik::projtext {

inline void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// A parameter line: its text, then the value in F7.2.
inline void item(const char* text, float v) {
  wline(iocom.outsunit, Line().item(text).f(v, 7, 2));
}

inline const std::string& paramdashes() {
  static const std::string dashes(39, '-');
  return dashes;
}

// The title of a parameters menu, under the caller's head.
inline void paramtitle() {
  put(paramdashes());
  put("Current parameters (angles in degrees):");
  put(paramdashes());
}

// The close of a parameters menu and its question: the item chosen, 99 to proceed.
inline int paramchoice() {
  put(paramdashes());
  put("PARAMETERS ARE OK, PROCEED...99");
  menutail();
  int choice = 99;
  int ierr = 0;
  inintegvindef(choice, "your choice", 99, 1, 99, ierr);
  return choice;
}

// The error frame of a projection number v (named var) outside 1..3: v is reported,
// then reset to `to`.
inline void resetframe(std::string_view name, std::string_view vers, std::string_view date,
                       std::string_view var, int& v, int to) {
  errorhead(name, vers, date);
  const std::string shown(var);
  wline(iocom.outsunit, Line().item(" " + shown + " =").i(v, 3));
  put(" NO SUCH PROJECTION AVALAIBLE");
  v = to;
  wline(iocom.outsunit, Line().item(" ==> RESETTING " + shown + " =").i(v, 3));
  errortail00();
}

}  // namespace torvanik::projtext
