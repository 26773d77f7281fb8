// The console side of the panel procedure: the report block of a class and the check
// of the rows and columns handed to a painter.
#include <string>

#include "caliper/classpanel.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "shell/runinfo.h"
#include "well/welldat.h"

namespace torvanik {

namespace {
const std::string kSep(43, '-');

void say(const Line& l) { wline(iocom.outsunit, l); }
}  // namespace

bool painterargs_ok(const PainterId& id, int i1, int i2, int n,
                    std::initializer_list<int> iwdcols, std::initializer_list<int> rwdcols) {
  // The AzCmax and Depth columns of the data are read by every painter.
  const auto datacol = [](int slot) {
    const int k = welldat.islot[slot];
    return k >= 1 && k <= nwdvar ? welldat.jcol[k] : 0;
  };
  const int jaz = datacol(islot_azcmax);
  const int jdep = datacol(islot_depth);
  // The last row read, in 64 bits so that no sum overflows.
  const long long last = static_cast<long long>(i1) + n - 1;
  bool ok = i1 >= 1 && i2 <= nwdrows && last <= nwdrows && jaz >= 1 && jaz <= nwdrcol &&
            jdep >= 1 && jdep <= nwdrcol;
  for (int c : iwdcols) ok = ok && c >= 1 && c <= nwdicol;
  for (int c : rwdcols) ok = ok && c >= 1 && c <= nwdrcol;
  if (ok) return true;
  errorhead(id.name, id.version, id.date);
  say(Line().item(id.name));
  say(Line().item("ROWS OR COLUMNS OUT OF RANGE"));
  say(Line().item("first row  i1 =").i(i1, 6));
  say(Line().item("last row   i2 =").i(i2, 6));
  say(Line().item("row count   n =").i(n, 6));
  say(Line().item("rows allowed   1 to").i(nwdrows, 6));
  Line lw;
  lw.item("work columns  :");
  for (int c : iwdcols) lw.i(c, 6);
  say(lw);
  Line lr;
  lr.item("data columns  :").i(jaz, 6).i(jdep, 6);
  for (int c : rwdcols) lr.i(c, 6);
  say(lr);
  say(Line().item("==> NOTHING DRAWN"));
  errortail00();
  return false;
}

void classreport(std::initializer_list<std::string_view> lines, int tested, int m) {
  const int u = iocom.outsunit;
  wline(u, Line().item(kSep));
  for (std::string_view t : lines) wline(u, Line().item(t));
  wline(u, Line().item("Number of   tested data = ").i(tested, 6));
  wline(u, Line().item("Number of retained data = ").i(m, 6));
  wline(u, Line().item(kSep));
}

void classreport_coded(std::string_view code, std::string_view label, int tested, int m) {
  classreport({padcut(code, 3), padcut(label, 45)}, tested, m);
}

}  // namespace torvanik
