#include "plot/subplots.h"

namespace torvanik {

Pltcharblk pltcharblk{};

void ssubplot(int&, int) {}
void splotscaling(int) {}
void splotunits(float*, float*, int, int) {}

}  // namespace torvanik
