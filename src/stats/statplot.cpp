// The statistics plot driver of main menu 130.
#include "stats/statplot.h"

namespace torvanik {

StatFlags statderive() { return {}; }

void statazcmax(int, int, int) {}

void statplot(int) {}

}  // namespace torvanik
