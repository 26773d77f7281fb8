// Driver commands for the typed questions, pictures, stop decision, range checks and
// number-to-text routines. Texts: '~' stands for a blank. After each question the
// driver writes one line "driver: ..." with what the routine returned.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console/pictures.h"
#include "console/questions.h"
#include "console/stopdecision.h"
#include "driver/driver.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {
void report(const std::string& what) { wline(6, " driver: " + what); }
std::string yn(bool v) { return v ? "T" : "F"; }
}  // namespace

// ininteg1 PROMPT [ENTRY]
TORVANIK_DRIVER(ininteg1) {
  int iv = argi(a, 2, -1), ierr = 9;
  ininteg1(iv, args(a, 1), ierr);
  report("iv=" + std::to_string(iv) + " ierr=" + std::to_string(ierr));
}
// inintegdef PROMPT IDEF [ENTRY]
TORVANIK_DRIVER(inintegdef) {
  int iv = argi(a, 3, -1), ierr = 9;
  inintegdef(iv, args(a, 1), argi(a, 2), ierr);
  report("iv=" + std::to_string(iv) + " ierr=" + std::to_string(ierr));
}
// inintegvin1 PROMPT MIN MAX [ENTRY]
TORVANIK_DRIVER(inintegvin1) {
  int iv = argi(a, 4, -1), ierr = 9;
  inintegvin1(iv, args(a, 1), argi(a, 2), argi(a, 3), ierr);
  report("iv=" + std::to_string(iv) + " ierr=" + std::to_string(ierr));
}
// inintegvindef PROMPT IDEF MIN MAX [ENTRY]
TORVANIK_DRIVER(inintegvindef) {
  int iv = argi(a, 5, -1), ierr = 9;
  inintegvindef(iv, args(a, 1), argi(a, 2), argi(a, 3), argi(a, 4), ierr);
  report("iv=" + std::to_string(iv) + " ierr=" + std::to_string(ierr));
}
// inrealdef PROMPT RDEF [ENTRY]
TORVANIK_DRIVER(inrealdef) {
  float rv = argf(a, 3, -1.0f);
  int ierr = 9;
  inrealdef(rv, args(a, 1), argf(a, 2), ierr);
  report("rv=" + fmt_g(rv, 14, 7) + " ierr=" + std::to_string(ierr));
}
// inrealvindef PROMPT RDEF MIN MAX [ENTRY]
TORVANIK_DRIVER(inrealvindef) {
  float rv = argf(a, 5, -1.0f);
  int ierr = 9;
  inrealvindef(rv, args(a, 1), argf(a, 2), argf(a, 3), argf(a, 4), ierr);
  report("rv=" + fmt_g(rv, 14, 7) + " ierr=" + std::to_string(ierr));
}
// inchar1 LEN PROMPT
TORVANIK_DRIVER(inchar1) {
  std::string cv(static_cast<std::size_t>(argi(a, 1)), '#');
  int ierr = 9;
  inchar1(cv, args(a, 2), ierr);
  report("cv=[" + cv + "] ierr=" + std::to_string(ierr));
}
// inchardef LEN PROMPT DEFAULT
TORVANIK_DRIVER(inchardef) {
  std::string cv(static_cast<std::size_t>(argi(a, 1)), '#');
  int ierr = 9;
  inchardef(cv, args(a, 2), args(a, 3), ierr);
  report("cv=[" + cv + "] ierr=" + std::to_string(ierr));
}
// inlogicdef PROMPT DEFAULT(0/1)
TORVANIK_DRIVER(inlogicdef) {
  bool lv = false;
  int ierr = 9;
  inlogicdef(lv, args(a, 1), argi(a, 2) != 0, ierr);
  report("lv=" + yn(lv) + " ierr=" + std::to_string(ierr));
}
// inlogicdef2 PROMPT DEFAULT(0/1) INUNIT OUTUNIT
TORVANIK_DRIVER(inlogicdef2) {
  bool lv = false;
  int ierr = 9;
  inlogicdef2(lv, args(a, 1), argi(a, 2) != 0, argi(a, 3, 5), argi(a, 4, 6), ierr);
  report("lv=" + yn(lv) + " ierr=" + std::to_string(ierr));
}
// errortailstop LEVEL (the caller's head and message line come first)
TORVANIK_DRIVER(errortailstop) {
  errorhead("caller     ", " 1.0", "2020-01-01");
  wline(iocom.outsunit, Line().item("a grave failure"));
  errortailstop(argi(a, 1));
  report("returned");
}
// cinvin3 VALUE VMIN VMAX NAME CALLER GRAVITY
TORVANIK_DRIVER(cinvin3) {
  int v = argi(a, 1), ierr = 9;
  cinvin3(v, argi(a, 2), argi(a, 3), args(a, 4), args(a, 5), argi(a, 6), ierr);
  report("value=" + std::to_string(v) + " ierr=" + std::to_string(ierr));
}
// crevin3 VALUE VMIN VMAX NAME CALLER GRAVITY
TORVANIK_DRIVER(crevin3) {
  float v = argf(a, 1);
  int ierr = 9;
  crevin3(v, argf(a, 2), argf(a, 3), args(a, 4), args(a, 5), argi(a, 6), ierr);
  report("value=" + fmt_g(v, 14, 7) + " ierr=" + std::to_string(ierr));
}
// picture NAME
TORVANIK_DRIVER(picture) {
  const std::string n = args(a, 1);
  if (n == "carmag33") carmag33();
  else if (n == "endfun1") endfun1();
  else if (n == "graben") graben();
  else if (n == "happyface") happyface();
  else if (n == "horst") horst();
  else if (n == "sator") sator();
  else if (n == "sorryface") sorryface();
  else if (n == "tetrakis") tetrakis();
  else if (n == "tetratemple1") tetratemple1();
  else if (n == "tetratemple2") tetratemple2();
}
// endpicture TIME8
TORVANIK_DRIVER(endpicture) { endpicture(args(a, 1)); }
// intg2char LEN NMAX VALUE
TORVANIK_DRIVER(intg2char) {
  std::string t(static_cast<std::size_t>(argi(a, 1)), '#');
  int nchar = -1;
  intg2char(t, nchar, argi(a, 2), argi(a, 3));
  report("text=[" + t + "] nchar=" + std::to_string(nchar));
}
// real2charf1 LEN NDEC NMAX VALUE
TORVANIK_DRIVER(real2charf1) {
  std::string t(static_cast<std::size_t>(argi(a, 1)), '#');
  int nchar = -1;
  real2charf1(t, nchar, argi(a, 2), argi(a, 3), argf(a, 4));
  report("text=[" + t + "] nchar=" + std::to_string(nchar));
}
// careafmpn LEN M N VALUE
TORVANIK_DRIVER(careafmpn) {
  std::string t(static_cast<std::size_t>(argi(a, 1)), '#');
  careafmpn(t, argi(a, 2), argi(a, 3), argf(a, 4));
  report("text=[" + t + "]");
}
