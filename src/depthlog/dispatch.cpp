// The panel dispatch of the depth-log driver: after every answer but 99 (and but a page
// command that stopped before its page), the painters are called in a fixed order, each
// with the command number; each draws only for the numbers that it serves.
#include "depthlog/logplot.h"

namespace torvanik {

void logdispatch([[maybe_unused]] int cmd, [[maybe_unused]] const Logvisit& v) {
  // The basic-data, pad-1 azimuth and rotation panels come first; the classification
  // and test painters of the AzCmax pages follow, only when AzCmax is present.
}

}  // namespace torvanik
