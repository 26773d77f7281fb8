// Opening of a depth-log page: a page command gets a new page of the open plot or
// opens the plot; command 10 always opens it.
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "plot/plotopen.h"

namespace torvanik {

void logpageopen(int cmd) {
  if (cmd >= 100 && cmd <= 400) {
    if (iocom.lplotopen) {
      newpage();
    } else {
      plinit(logkept.plotname, 2);
    }
  } else if (cmd == 10) {
    plinit(logkept.plotname, 2);
  }
}

}  // namespace torvanik
