// The statistics plot driver of main menu 130.
#include "stats/statplot.h"

namespace torvanik {

void statplot(int) {}

}  // namespace torvanik
