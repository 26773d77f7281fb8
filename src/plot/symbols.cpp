#include "plot/symbols.h"

namespace torvanik {

void ussymbol(const float*, const float*, int) {}

}  // namespace torvanik
