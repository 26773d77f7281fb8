// Driver commands for the console foundation.
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "driver/driver.h"

using namespace torvanik;
using namespace torvanik::driver;

TORVANIK_DRIVER(initsio2) { initsio2(argi(a, 1)); }
TORVANIK_DRIVER(writesio) { writesio(argi(a, 1, 6)); }
// set_iocom field value: sets one iocom field (lcmdopen, icmdunit, icmdindex, lplotopen,
// lpause, insunit, lwito1..3).
TORVANIK_DRIVER(set_iocom) {
  const std::string f = args(a, 1);
  const int v = argi(a, 2);
  if (f == "lcmdopen") iocom.lcmdopen = v;
  else if (f == "icmdunit") iocom.icmdunit = v;
  else if (f == "icmdindex") iocom.icmdindex = v;
  else if (f == "lplotopen") iocom.lplotopen = v;
  else if (f == "lpause") iocom.lpause = v;
  else if (f == "insunit") iocom.insunit = v;
  else if (f == "lwito1") iocom.lwito[1] = v;
  else if (f == "lwito2") iocom.lwito[2] = v;
  else if (f == "lwito3") iocom.lwito[3] = v;
}
// errorframe NAME: an error frame with one message line
TORVANIK_DRIVER(errorframe) {
  errorhead(args(a, 1), " 1.0", "2020-01-01");
  wline(iocom.outsunit, Line().item("a message line"));
  errortail00();
}
TORVANIK_DRIVER(warningframe) {
  warninghead(args(a, 1), " 1.0", "2020-01-01");
  wline(iocom.outsunit, Line().item("=> a warning line"));
  warningtail00();
}
TORVANIK_DRIVER(submenuhead) {
  submenuhead(args(a, 1), args(a, 2, "    "), args(a, 3, "2020-01-01"));
  menutail();
}
TORVANIK_DRIVER(mainmenuhead) {
  mainmenuhead(args(a, 1), args(a, 2, "    "), args(a, 3, "2020-01-01"));
  menutail();
}
