// The well histogram panels of the statistics pages.
#include "stats/statplot.h"

namespace torvanik {

void statpanels(int, int, int, int, const StatFlags&, bool) {}

}  // namespace torvanik
