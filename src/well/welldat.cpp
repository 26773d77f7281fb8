#include "well/welldat.h"

namespace torvanik {
Welldat welldat;
void wdtype(int&, int) {}
}  // namespace torvanik
