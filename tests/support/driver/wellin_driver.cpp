// Driver commands for the borehole parameters, the export-file header and the well
// data input.
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "well/exfile.h"
#include "well/wellpara.h"

using namespace torvanik;
using namespace torvanik::driver;

// swellparam MODE
TORVANIK_DRIVER(swellparam) { swellparam(argi(a, 1)); }

// beginexfile UNIT NAME TITLE: NAME in 80 characters, TITLE in 50 ('~' a blank, '-' an
// all-blank title); shows the file name returned.
TORVANIK_DRIVER(beginexfile) {
  std::string fname = args(a, 2);
  fname.resize(80, ' ');
  std::string title = args(a, 3);
  if (title == "-") title.clear();
  title.resize(50, ' ');
  beginexfile(argi(a, 1), fname, title);
  wline(iocom.outsunit, Line().item("driver: fname = [" + fname + "]"));
}
