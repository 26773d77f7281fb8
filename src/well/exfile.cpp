// The head of export files.
#include "well/exfile.h"

#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "shell/runinfo_out.h"
#include "well/wellpara.h"

namespace torvanik {

// Either way, the header then follows: dashes, run information, dashes, the text part of the
// title, dashes, the geometry heading, dashes and the borehole geometry parameters.
void beginexfile(int unit, std::string& fname, std::string_view title) {
  if (unit_isopen(unit)) {
    const std::size_t len = fname.size();
    fname = unit_name(unit);
    // The name the unit is open under is cut or padded to fname's old length. For example, an
    // 80-character fname becomes the name plus blanks up to 80, while an empty fname keeps the
    // full name.
    if (len > 0) fname.resize(len, ' ');
    const int u = iocom.outsunit;
    submenuhead("beginexfile", " 1.0", "2018-12-12");
    wline(u, Line().item("output file status:"));
    wline(u, Line().item("file name:").item(fname));
    wline(u, Line().item("unit     :").i(unit, 6));
    wline(u, Line().item("is already opened"));
    wline(u, Line().item("==>  data will be appended to it"));
    menutail();
  } else {
    opef2(fname, title, unit, "new", 0);
  }

  const std::string dashes(43, '-');
  wline(unit, Line().item(dashes));
  writeruninfo2(unit);
  wline(unit, Line().item(dashes));
  wline(unit, Line().item(textpart(title)));
  wline(unit, Line().item(dashes));
  wline(unit, Line().item("BOREHOLE GEOMETRY PARAMETERS"));
  wline(unit, Line().item(dashes));
  writewellgeometry(unit);
}

}  // namespace torvanik
