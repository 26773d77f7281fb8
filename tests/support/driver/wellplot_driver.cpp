// Driver commands for the well plot layout: the settings routine in any mode, the
// well subplots, the framing of a depth-log panel and the layout record.
#include <string>

#include "console/fmtio.h"
#include "driver/driver.h"
#include "well/wellplot.h"

using namespace torvanik;
using namespace torvanik::driver;

// swellplot inter
TORVANIK_DRIVER(swellplot) { swellplot(argi(a, 1)); }

// swellsubplot [landscape 1/0]: lays the subplots out (after setting the switch)
TORVANIK_DRIVER(swellsubplot) {
  if (a.size() > 1) wellplot.landscape = argi(a, 1) != 0;
  swellsubplot();
}

// slogbox isub ixaxis iyaxis iannot title ('~' for a blank)
TORVANIK_DRIVER(slogbox) { slogbox(argi(a, 1), argi(a, 2), argi(a, 3), argi(a, 4), args(a, 5)); }

// wellplot_show: the layout record
TORVANIK_DRIVER(wellplot_show) {
  wline(6, Line()
               .item("driver: wellplot landscape")
               .l(wellplot.landscape, 2)
               .item("colours")
               .i(wellplot.c1color, 3)
               .i(wellplot.c2color, 3));
}
