// Driver commands for the borehole parameters, the export-file header and the well
// data input.
#include "driver/driver.h"
#include "well/wellpara.h"

using namespace torvanik;
using namespace torvanik::driver;

// swellparam MODE
TORVANIK_DRIVER(swellparam) { swellparam(argi(a, 1)); }
